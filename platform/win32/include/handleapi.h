#pragma once

#include "windef.h"

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

// An inheritable handle can reach a child process (here: as one of its
// standard handles); it is the one handle flag known here.
#define HANDLE_FLAG_INHERIT 0x00000001

extern "C" {

BOOL WINAPI CloseHandle(HANDLE object);
BOOL WINAPI SetHandleInformation(HANDLE object, DWORD mask, DWORD flags);

}
