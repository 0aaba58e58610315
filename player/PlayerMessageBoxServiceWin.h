#pragma once

#include <windows.h>

#include "player/PlayerMessageBoxServiceProtocol.h"

namespace player {

// Message boxes owned by a Win32 window.
class PlayerMessageBoxServiceWin : public PlayerMessageBoxServiceProtocol {
public:
    explicit PlayerMessageBoxServiceWin(HWND owner) : _owner(owner) {}

    int showMessage(const std::string& title, const std::string& message, int buttons) override;

private:
    HWND _owner;
};

}  // namespace player
