#pragma once

#include "winuser.h"

#define CSIDL_PERSONAL 0x0005

// The user's documents folder ("Documents" in the home folder), with
// backslash separators, into MAX_PATH units; other folders are not known.
extern "C" BOOL WINAPI SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int folder, BOOL create);
