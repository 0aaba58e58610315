#pragma once

#include "winuser.h"

// Dropped files. A window that accepts files gets WM_DROPFILES with a drop
// handle in wParam for each drop on it.
struct HDROP__;
typedef HDROP__* HDROP;

extern "C" {

void WINAPI DragAcceptFiles(HWND window, BOOL accept);
// With index 0xFFFFFFFF: the number of files. With no buffer: the length of
// file `index`'s path in UTF-16 units. Else copies at most `size` - 1 units
// and a terminating zero, and returns the units copied.
UINT WINAPI DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size);
void WINAPI DragFinish(HDROP drop);

}
