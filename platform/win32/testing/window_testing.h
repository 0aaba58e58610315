#pragma once

// Lets tests play the user and the machine around the windows: the screen's
// DPI, choosing menu commands, dropping files, answering dialogs, failing
// menu calls, and reading menus and resources back.

#include <functional>
#include <string>
#include <vector>

#include <shellapi.h>
#include <windows.h>

namespace win32::testing {

// GetDeviceCaps answers LOGPIXELSX and LOGPIXELSY with this value; 0 goes
// back to the monitor's.
void scriptScreenDpi(int dotsPerInch);

// Drops files on the window as the window system does (through its GLFW
// drop callback); the paths are UTF-8.
void dropFiles(HWND window, const std::vector<std::string>& paths);
// Asks the window to close as its close box does.
void requestWindowClose(HWND window);

// Sends what choosing the menu entry `commandId` sends: WM_SYSCOMMAND for an
// entry of the window's system menu, WM_COMMAND for one of its menu bar
// (high word 0, lParam 0). False when the window has no such entry or it is
// greyed.
bool chooseMenuCommand(HWND window, UINT commandId);

struct MenuEntry {
    UINT type;
    UINT state;
    UINT id;
    HMENU submenu;
    std::wstring text;
};
// The entries of a menu in order; empty for a menu that does not exist.
std::vector<MenuEntry> menuEntries(HMENU menu);
bool menuExists(HMENU menu);
HMENU menuBarOf(HWND window);
// How often DrawMenuBar ran for the window.
unsigned menuBarDrawCount(HWND window);

enum class MenuCall {
    GetSystemMenu,
    CreateMenu,
    SetMenu,
    InsertMenuItem,
    SetMenuItemInfo,
    DeleteMenu,
    DrawMenuBar,
    DestroyMenu,
};
// The next call of that function after `successesFirst` successful ones
// fails (GetSystemMenu: the window has no system menu) with
// ERROR_NOT_ENOUGH_MEMORY. Each injection fails one call.
void failMenuCall(MenuCall call, unsigned successesFirst = 0);

// The user of modal dialogs: called once each dialog is initialised, with
// the dialog and its resource id, to act on it (pressDialogButton). A dialog
// still open after it returns ends DialogBoxParamW with -1 and
// ERROR_TIMEOUT. Without a user the dialog's default push button is pressed.
using DialogUser = std::function<void(HWND dialog, int resourceId)>;
void answerDialogs(DialogUser user);
// Clicks the control `id` (IDCANCEL is also what Escape does).
void pressDialogButton(HWND dialog, int id);

struct ShownDialog {
    int resourceId;
    HWND owner;
    std::wstring caption;
    INT_PTR result;
};
// The modal dialogs shown so far, in order.
std::vector<ShownDialog> shownDialogs();

// The executable's resources.
struct DialogControl {
    int id;
    std::wstring className;  // "BUTTON", "STATIC"
    std::wstring text;
    DWORD style;
    short x, y, cx, cy;
};
struct DialogResource {
    int id;
    LANGID language;
    std::wstring caption;
    short x, y, cx, cy;
    DWORD style;
    WORD fontSize;
    std::wstring fontName;
    std::vector<DialogControl> controls;
};
struct MenuResourceItem {
    std::wstring title;
    UINT command;
};
struct MenuResourcePopup {
    std::wstring title;
    std::vector<MenuResourceItem> items;
};
struct MenuResource {
    int id;
    LANGID language;
    std::vector<MenuResourcePopup> popups;
};
// Null when the executable has no such resource.
const DialogResource* findDialogResource(int id);
const MenuResource* findMenuResource(int id, LANGID language);

// Back to the machine: DPI, dialog user, injected failures, shown dialogs.
void clearWindowScripts();

}  // namespace win32::testing
