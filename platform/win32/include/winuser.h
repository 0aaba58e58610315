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
struct HFONT__;
typedef HFONT__* HFONT;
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
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_COPYDATA 0x004A
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_DROPFILES 0x0233
#define WM_USER 0x0400

// Window styles, and those of edit controls.
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_VSCROLL 0x00200000L
#define WS_EX_CLIENTEDGE 0x00000200L
#define ES_MULTILINE 0x0004L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_WANTRETURN 0x1000L

// The data of WM_COPYDATA; lParam points to it.
typedef struct tagCOPYDATASTRUCT {
    ULONG_PTR dwData;
    DWORD cbData;
    PVOID lpData;
} COPYDATASTRUCT, *PCOPYDATASTRUCT;

// Window values.
#define GWL_WNDPROC (-4)
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)

// System metrics.
#define SM_CYMENU 15

// Dialog results and button notifications.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define BN_CLICKED 0

// Message box styles: the buttons, then the icon.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONINFORMATION 0x00000040L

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

// Child windows of the class "Edit" (the one class known here): they keep
// their place, visibility and font (WM_SETFONT, WM_GETFONT); their text is
// not kept and they draw nothing. The window's value GWLP_HINSTANCE is the
// instance it was made with.
HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Destroys a child or dialog window with its children; the engine's windows
// are the engine's to destroy (ERROR_ACCESS_DENIED).
BOOL WINAPI DestroyWindow(HWND window);
// Nonzero when the window was visible before.
BOOL WINAPI ShowWindow(HWND window, int showCommand);
// The window with the keyboard focus before; null for none or an unknown window.
HWND WINAPI SetFocus(HWND window);
HWND WINAPI GetFocus();

// A modal message box answered by the user (see win32/testing/common_dialog_testing.h):
// the id of the pressed button, 0 for an unknown owner.
int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// The window's outer rectangle in screen pixels, and moving it there (a
// child window: its place in its parent).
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
