#pragma once

#include "windef.h"

#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED 0xFFFFFFFF

// Waits for a process handle to be signalled (the process has ended).
extern "C" DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD milliseconds);
