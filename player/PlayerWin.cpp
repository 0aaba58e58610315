#include "player/PlayerWin.h"

#include "player/PlayerMenuServiceWin.h"

namespace player {

PlayerWin* PlayerWin::createForWindow(HWND window) {
    PlayerWin* holder = new PlayerWin();
    holder->_window = window;
    holder->createServices();
    return holder;
}

PlayerWin::~PlayerWin() {
    delete _menuService;
    _menuService = nullptr;
}

void PlayerWin::createServices() { _menuService = new PlayerMenuServiceWin(_window); }

PlayerMenuServiceProtocol* PlayerWin::getMenuBarService() { return _menuService; }

}  // namespace player
