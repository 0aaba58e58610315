#pragma once

#include "winuser.h"

extern "C" {

// The executable's module; no other module is loaded. A name gives null.
HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName);
// The executable's path with backslash separators. A buffer too small gets
// `size` - 1 units and a terminating zero: the result is then `size` and the
// last error ERROR_INSUFFICIENT_BUFFER.
DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

}
