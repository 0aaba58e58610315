// Child windows of the class "Edit", their visibility and the keyboard focus.

#include <cwctype>
#include <string>

#include "win32/testing/control_testing.h"
#include "window_state.h"

namespace {

// Sets the error and gives the null handle in one step, so that window creation can return it
// directly.
HWND fail(DWORD error) {
    SetLastError(error);
    return nullptr;
}

bool is_edit_class(LPCWSTR className) {
    // A class may also be given as a small integer in place of a pointer; it must be turned away
    // before it is read as text.
    if (!className || IS_INTRESOURCE(className)) return false;
    std::wstring name(className);
    // Class names compare without regard to case, so "EDIT" and "Edit" both match.
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return name == L"edit";
}

// An edit control keeps its font; everything else is answered with 0.
LRESULT CALLBACK edit_procedure(HWND window, UINT message, WPARAM wParam, LPARAM) {
    win32::detail::Window* w = win32::detail::find_window(window);
    if (!w) return 0;
    if (message == WM_SETFONT) w->font = reinterpret_cast<HFONT>(wParam);
    if (message == WM_GETFONT) return reinterpret_cast<LRESULT>(w->font);
    return 0;
}

}  // namespace

extern "C" HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR, DWORD style, int x,
                                       int y, int width, int height, HWND parent, HMENU, HINSTANCE instance,
                                       LPVOID) {
    using namespace win32::detail;
    // The checks run in this order, so an unknown class is reported even when the style or the
    // parent is wrong too. Nothing is registered until they have all passed.
    if (!is_edit_class(className)) return fail(ERROR_CANNOT_FIND_WND_CLASS);
    if (!(style & WS_CHILD) || !parent) return fail(ERROR_TLW_WITH_WSCHILD);
    if (!checked_window(parent)) return nullptr;
    Window window;
    window.procedure = edit_procedure;
    window.className = className;
    window.parent = parent;
    window.instance = instance;
    window.style = style;
    window.exStyle = exStyle;
    // The rectangle holds edges, not sizes: x 10 with width 100 gives left 10 and right 110, in
    // the parent's coordinates.
    window.place = RECT{x, y, x + width, y + height};
    window.visible = (style & WS_VISIBLE) != 0;
    return add_window(window);
}

extern "C" BOOL WINAPI DestroyWindow(HWND window) {
    win32::detail::Window* w = win32::detail::checked_window(window);
    if (!w) return FALSE;
    // A window standing on a GLFW window is refused here before anything of it is changed.
    if (w->glfw) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    win32::detail::destroy_window(window);
    return TRUE;
}

extern "C" BOOL WINAPI ShowWindow(HWND window, int showCommand) {
    win32::detail::Window* w = win32::detail::checked_window(window);
    if (!w) return FALSE;
    // The old state is read before it is overwritten, because the result tells what the window
    // was, not whether the call worked. Every command other than SW_HIDE makes it visible.
    const bool before = w->visible;
    w->visible = showCommand != SW_HIDE;
    return before ? TRUE : FALSE;
}

extern "C" HWND WINAPI SetFocus(HWND window) {
    // Null is a valid argument and takes the focus away from whichever window has it; only a
    // non-null handle is checked.
    if (window && !win32::detail::checked_window(window)) return nullptr;
    const HWND before = win32::detail::focused_window();
    // focused_window gives a reference to the shared focus, so this assignment is what GetFocus
    // reads next.
    win32::detail::focused_window() = window;
    return before;
}

extern "C" HWND WINAPI GetFocus() { return win32::detail::focused_window(); }

namespace win32::testing {

// Gives nothing for an unknown handle or a window without a parent. The state is a copy and does
// not follow later changes.
std::optional<ChildWindowState> childWindowState(HWND window) {
    const detail::Window* w = detail::find_window(window);
    if (!w || !w->parent) return std::nullopt;
    return ChildWindowState{w->className, w->parent, w->instance, w->style, w->exStyle,
                            w->place,     w->visible, w->font};
}

std::vector<HWND> childWindowsOf(HWND parent) { return detail::children_of(parent); }

}  // namespace win32::testing
