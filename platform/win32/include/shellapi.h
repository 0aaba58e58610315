#pragma once

#include "winuser.h"

// Dropped files. A window that accepts files gets WM_DROPFILES with a drop
// handle in wParam for each drop on it.
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

struct HDROP__;
typedef HDROP__* HDROP;

extern "C" {

void WINAPI DragAcceptFiles(HWND window, BOOL accept);
// With index 0xFFFFFFFF: the number of files. With no buffer: the length of
// file `index`'s path in UTF-16 units. Else copies at most `size` - 1 units
// and a terminating zero, and returns the units copied.
UINT WINAPI DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size);
void WINAPI DragFinish(HDROP drop);

// Opens a program (verb "open", or none) as CreateProcessW starts it: the
// file quoted, then the parameters, in the given directory; the process is
// not waited for. Above 32 on success; on failure a code of 32 or less
// (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, SE_ERR_ACCESSDENIED,
// SE_ERR_OOM, ERROR_BAD_FORMAT, SE_ERR_NOASSOC for anything else), with the
// Win32 error set.
HINSTANCE WINAPI ShellExecuteW(HWND window, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                               INT showCommand);

}
