// The process entry of the player.

#include "app/SimulatorWin.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) { return SimulatorWin::getInstance()->hostStart(); }
