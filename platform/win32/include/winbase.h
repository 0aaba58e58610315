#pragma once

#include "windef.h"

extern "C" {

// The calling thread's last error code.
DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD code);

void WINAPI Sleep(DWORD milliseconds);

}
