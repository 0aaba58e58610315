// The window procedure chain: each window's current procedure receives what
// is sent to it; a procedure that replaced another passes messages on with
// CallWindowProcW.

#include "window_state.h"

extern "C" LONG_PTR WINAPI SetWindowLongW(HWND window, int index, LONG_PTR newValue) {
    win32::detail::Window* w = win32::detail::checked_window(window);
    if (!w) return 0;
    if (index != GWL_WNDPROC) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    WNDPROC previous = w->procedure;
    w->procedure = reinterpret_cast<WNDPROC>(newValue);
    SetLastError(ERROR_SUCCESS);
    return reinterpret_cast<LONG_PTR>(previous);
}

extern "C" LONG_PTR WINAPI GetWindowLongPtrW(HWND window, int index) {
    win32::detail::Window* w = win32::detail::checked_window(window);
    if (!w) return 0;
    if (index == GWLP_HINSTANCE) return reinterpret_cast<LONG_PTR>(w->instance);
    if (index != GWLP_WNDPROC) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return reinterpret_cast<LONG_PTR>(w->procedure);
}

extern "C" LRESULT WINAPI CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

extern "C" LRESULT WINAPI SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    win32::detail::Window* w = win32::detail::checked_window(window);
    if (!w || !w->procedure) return 0;
    // The window may be gone when its procedure returns: nothing of it is
    // touched afterwards.
    WNDPROC procedure = w->procedure;
    return procedure(window, message, wParam, lParam);
}
