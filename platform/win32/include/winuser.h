#pragma once

// Windows, their procedures and messages, menus, dialogs and the screen's
// device context. A window here stands on a GLFW window (or is a dialog);
// everything runs on the thread that owns the windows.

#include "windef.h"

struct HWND__;
struct HMENU__;
struct HINSTANCE__;
struct HDC__;
typedef HWND__* HWND;
typedef HMENU__* HMENU;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef HDC__* HDC;
typedef void* HBITMAP;
typedef void* PVOID;
typedef std::uint16_t LANGID;

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *LPRECT;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

#define LOWORD(l) (static_cast<WORD>(static_cast<ULONG_PTR>(l) & 0xFFFF))
#define HIWORD(l) (static_cast<WORD>((static_cast<ULONG_PTR>(l) >> 16) & 0xFFFF))
#define MAKEWPARAM(low, high) \
    (static_cast<WPARAM>(static_cast<DWORD>((static_cast<WORD>(low)) | (static_cast<DWORD>(static_cast<WORD>(high)) << 16))))
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// Show commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_SHOWDEFAULT 10

// Messages.
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_CLOSE 0x0010
#define WM_COPYDATA 0x004A
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_DROPFILES 0x0233

// The data of WM_COPYDATA; lParam points to it.
typedef struct tagCOPYDATASTRUCT {
    ULONG_PTR dwData;
    DWORD cbData;
    PVOID lpData;
} COPYDATASTRUCT, *PCOPYDATASTRUCT;

// Window values.
#define GWL_WNDPROC (-4)
#define GWLP_WNDPROC (-4)

// System metrics.
#define SM_CYMENU 15

// Dialog results and button notifications.
#define IDOK 1
#define IDCANCEL 2
#define BN_CLICKED 0

// Menu entries.
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L

#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_STRING 0x00000040
#define MIIM_FTYPE 0x00000100

#define MFT_STRING 0x00000000L
#define MFT_SEPARATOR 0x00000800L

#define MFS_ENABLED 0x00000000L
#define MFS_UNCHECKED 0x00000000L
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED 0x00000008L

// The commands of a window's system menu.
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120

typedef struct tagMENUITEMINFOW {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPWSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
} MENUITEMINFOW, *LPMENUITEMINFOW;
typedef const MENUITEMINFOW* LPCMENUITEMINFOW;

extern "C" {

// The program's entry point: the program defines it, the C runtime's main
// calls it with the executable's module, no previous instance, the command
// line after the program's name and SW_SHOWDEFAULT, and exits with its result.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand);

// The window procedure chain. The window's value GWL_WNDPROC (GWLP_WNDPROC)
// is its current procedure, pointer-sized; setting it returns the previous
// one. SendMessageW calls the current procedure and returns its result.
LONG_PTR WINAPI SetWindowLongW(HWND window, int index, LONG_PTR newValue);
LONG_PTR WINAPI GetWindowLongPtrW(HWND window, int index);
LRESULT WINAPI CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI IsWindow(HWND window);

// The window's outer rectangle in screen pixels, and moving it there.
BOOL WINAPI GetWindowRect(HWND window, LPRECT rect);
BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
int WINAPI GetSystemMetrics(int index);

// Device contexts: of the screen (no window) or of a window's screen.
HDC WINAPI GetDC(HWND window);
int WINAPI ReleaseDC(HWND window, HDC dc);

// Menus live in memory; the entries of the window's system menu send
// WM_SYSCOMMAND, those of its menu bar WM_COMMAND.
HMENU WINAPI GetSystemMenu(HWND window, BOOL revert);
HMENU WINAPI CreateMenu();
BOOL WINAPI SetMenu(HWND window, HMENU menu);
BOOL WINAPI InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info);
BOOL WINAPI SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info);
BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL WINAPI DrawMenuBar(HWND window);
BOOL WINAPI DestroyMenu(HMENU menu);

// A modal dialog from the executable's resources; it runs until its
// procedure calls EndDialog, and returns the value given there.
INT_PTR WINAPI DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure,
                               LPARAM initParam);
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);

}
