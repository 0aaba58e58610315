#pragma once

#include "windef.h"

extern "C" {

// The calling thread's last error code.
DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD code);

void WINAPI Sleep(DWORD milliseconds);

// number * numerator / denominator through 64 bits, rounded half away from
// zero; -1 for a zero denominator or a result outside 32 bits.
int WINAPI MulDiv(int number, int numerator, int denominator);

}
