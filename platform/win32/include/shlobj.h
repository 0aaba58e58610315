#pragma once

#include "objbase.h"
#include "winuser.h"

#define CSIDL_PERSONAL 0x0005

// The user's documents folder ("Documents" in the home folder), with
// backslash separators, into MAX_PATH units; other folders are not known.
extern "C" BOOL WINAPI SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int folder, BOOL create);

// The folder browser. No window opens here: once the browser has told its
// callback BFFM_INITIALIZED (with the browser's window, which takes
// BFFM_SETSELECTIONW), the user (see win32/testing/common_dialog_testing.h)
// chooses a folder or cancels. The item list it returns names the folder
// and is freed with CoTaskMemFree.
struct _ITEMIDLIST;
typedef _ITEMIDLIST ITEMIDLIST;
typedef ITEMIDLIST* PIDLIST_ABSOLUTE;
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;
typedef ITEMIDLIST* LPITEMIDLIST;

typedef int(CALLBACK* BFFCALLBACK)(HWND window, UINT message, LPARAM lParam, LPARAM data);

typedef struct _browseinfoW {
    HWND hwndOwner;
    PCIDLIST_ABSOLUTE pidlRoot;
    LPWSTR pszDisplayName;
    LPCWSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
} BROWSEINFOW, *LPBROWSEINFOW;

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_NONEWFOLDERBUTTON 0x00000200

#define BFFM_INITIALIZED 1
// wParam TRUE: lParam is the folder's path.
#define BFFM_SETSELECTIONW (WM_USER + 103)

extern "C" {

// Null when the user cancels; the chosen folder's display name (its last
// part) goes to pszDisplayName, MAX_PATH units, when one is given.
PIDLIST_ABSOLUTE WINAPI SHBrowseForFolderW(LPBROWSEINFOW browse);
// The folder's path into MAX_PATH units; FALSE when it does not fit.
BOOL WINAPI SHGetPathFromIDListW(PCIDLIST_ABSOLUTE list, LPWSTR path);

}
