#pragma once

#include <windows.h>

#include "engine/base/Ref.h"
#include "player/PlayerProtocol.h"

namespace player {

class PlayerMenuServiceWin;

// The player services on a Win32 window.
class PlayerWin : public PlayerProtocol, public engine::Ref {
public:
    // A holder (one reference, not autoreleased) that becomes the instance,
    // with its services created on the window.
    static PlayerWin* createForWindow(HWND window);
    ~PlayerWin() override;

    void createServices();

    PlayerMenuServiceProtocol* getMenuBarService() override;

private:
    PlayerWin() = default;

    PlayerMenuServiceWin* _menuService = nullptr;
    HWND _window = nullptr;
};

}  // namespace player
