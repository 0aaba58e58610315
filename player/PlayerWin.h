#pragma once

#include <windows.h>

#include "engine/base/Ref.h"
#include "player/PlayerProtocol.h"

namespace player {

class PlayerEditBoxServiceWin;
class PlayerFileDialogServiceWin;
class PlayerMenuServiceWin;
class PlayerMessageBoxServiceWin;
class PlayerTaskServiceWin;

// The player services on a Win32 window; the holder owns them.
class PlayerWin : public PlayerProtocol, public engine::Ref {
public:
    // A holder (one reference, not autoreleased) that becomes the instance,
    // with its services created on the window.
    static PlayerWin* createForWindow(HWND window);
    ~PlayerWin() override;

    // Menu, message box, file dialog, edit box and task services, in that order.
    void createServices();

    PlayerFileDialogServiceProtocol* getDialogService() override;
    PlayerMessageBoxServiceProtocol* getAlertService() override;
    PlayerMenuServiceProtocol* getMenuBarService() override;
    PlayerEditBoxServiceProtocol* getTextInputService() override;
    PlayerTaskServiceProtocol* getProcessService() override;

private:
    PlayerWin() = default;

    PlayerMenuServiceWin* _menuService = nullptr;
    PlayerMessageBoxServiceWin* _messageBoxService = nullptr;
    PlayerFileDialogServiceWin* _fileDialogService = nullptr;
    PlayerEditBoxServiceWin* _editBoxService = nullptr;
    PlayerTaskServiceWin* _taskService = nullptr;
    HWND _window = nullptr;
};

}  // namespace player
