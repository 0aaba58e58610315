#pragma once

#include <windows.h>

class SimulatorWin;

// What the host's start-up and its window procedure share, process-wide.
// The host: null until SimulatorWin::getInstance first runs.
extern SimulatorWin* host_instance;
// The GL window's procedure that the host's own procedure replaced.
extern WNDPROC previous_window_procedure;
