/*
 * Creates the five player services for one window and hands them out through their protocol
 * interfaces. createForWindow stores the window before createServices passes it to the
 * constructors. The getters lend pointers that stay valid only while the holder lives.
 */
#include "player/PlayerWin.h"

#include "player/PlayerEditBoxServiceWin.h"
#include "player/PlayerFileDialogServiceWin.h"
#include "player/PlayerMenuServiceWin.h"
#include "player/PlayerMessageBoxServiceWin.h"
#include "player/PlayerTaskServiceWin.h"

namespace player {

namespace {

// Takes the pointer by reference so that the member itself is cleared. Deleting needs the complete
// service types, hence the includes above; the header only declares them.
template <class Service>
void delete_service(Service*& service) {
    delete service;
    service = nullptr;
}

}  // namespace

PlayerWin* PlayerWin::createForWindow(HWND window) {
    PlayerWin* holder = new PlayerWin();
    holder->_window = window;
    holder->createServices();
    return holder;
}

PlayerWin::~PlayerWin() {
    delete_service(_menuService);
    delete_service(_messageBoxService);
    delete_service(_fileDialogService);
    delete_service(_editBoxService);
    // This destructor terminates tasks and so may dispatch finish events, at a point where the
    // other four getters already return null.
    delete_service(_taskService);
}

// Overwrites the pointers without deleting what they held, so it must run once per holder;
// createForWindow already does that.
void PlayerWin::createServices() {
    _menuService = new PlayerMenuServiceWin(_window);
    _messageBoxService = new PlayerMessageBoxServiceWin(_window);
    _fileDialogService = new PlayerFileDialogServiceWin(_window);
    _editBoxService = new PlayerEditBoxServiceWin(_window);
    _taskService = new PlayerTaskServiceWin(_window);
}

PlayerFileDialogServiceProtocol* PlayerWin::getDialogService() { return _fileDialogService; }
PlayerMessageBoxServiceProtocol* PlayerWin::getAlertService() { return _messageBoxService; }
PlayerMenuServiceProtocol* PlayerWin::getMenuBarService() { return _menuService; }
PlayerEditBoxServiceProtocol* PlayerWin::getTextInputService() { return _editBoxService; }
PlayerTaskServiceProtocol* PlayerWin::getProcessService() { return _taskService; }

}  // namespace player
