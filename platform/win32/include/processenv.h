#pragma once

#include "windef.h"

extern "C" {

// The process's current directory; '\' and '/' both separate.
BOOL WINAPI SetCurrentDirectoryA(LPCSTR path);
// The current directory with backslash separators: its length when it fits
// in `size` units with its terminator, else the size it needs.
DWORD WINAPI GetCurrentDirectoryW(DWORD size, LPWSTR buffer);

// The C runtime's absolute path of `relative` (against the current
// directory, "." and ".." resolved, backslash separators; the file need not
// exist) into `absolute` of `size` bytes, or into a new malloc'd buffer when
// `absolute` is null. Null (errno ERANGE) when it does not fit.
char* _fullpath(char* absolute, const char* relative, std::size_t size);

}

// The C runtime's wide argument vector: __argc entries, the program first.
extern "C" int __argc;
extern "C" wchar_t** __wargv;
