#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct GLFWwindow;

namespace win32::detail {

// One window: a GLFW window of the engine's view, or a modal dialog.
struct Window {
    GLFWwindow* glfw = nullptr;
    WNDPROC procedure = nullptr;
    bool acceptsFiles = false;
    HMENU systemMenu = nullptr;
    HMENU menuBar = nullptr;
    unsigned menuBarDraws = 0;
    // A dialog: its procedure, and EndDialog's result once it was called.
    DLGPROC dialogProcedure = nullptr;
    bool dialogEnded = false;
    INT_PTR dialogResult = 0;
    // A child window: its class, parent and what it keeps.
    std::wstring className;
    HWND parent = nullptr;
    HINSTANCE instance = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT place{0, 0, 0, 0};
    bool visible = false;
    HFONT font = nullptr;
    // Whatever a window of a kind keeps beside these (the folder browser's selection).
    std::wstring selection;
};

// Handle values for windows, menus, device contexts and drops; never reused,
// so a stale handle never finds a newer object.
ULONG_PTR next_handle_value();

// The window behind a handle, null for none; valid until it is destroyed.
Window* find_window(HWND window);
// Null (ERROR_INVALID_WINDOW_HANDLE set) for none.
Window* checked_window(HWND window);
HWND add_window(const Window& window);
// The window's children in the order they were made.
std::vector<HWND> children_of(HWND parent);
// Destroys the window's children first; then sends WM_DESTROY, destroys the
// window's menus and forgets it. The focus leaves a destroyed window.
void destroy_window(HWND window);
// The window standing on a GLFW window, null when there is none yet.
HWND window_of(GLFWwindow* glfw);

// Destroys a menu and its submenus without failure injection.
void destroy_menu_tree(HMENU menu);
// Sends the dropped paths to the window as WM_DROPFILES when it accepts files.
void deliver_drop(HWND window, const std::vector<std::string>& paths);

// The screen's dots per inch: scripted, else the primary monitor's, else 96.
int screen_dpi();

// The window with the keyboard focus, null for none.
HWND& focused_window();

// Test scripts of each part, back to the machine.
void clear_dpi_script();
void clear_menu_scripts();
void clear_dialog_scripts();
void clear_common_dialog_scripts();

}  // namespace win32::detail
