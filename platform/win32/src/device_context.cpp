// Device contexts of the screen, and the screen's DPI.

#include <GLFW/glfw3.h>

#include <cmath>
#include <set>

#include "win32/testing/window_testing.h"
#include "window_state.h"

namespace win32::detail {

namespace {

int& scripted_dpi() {
    static int dpi = 0;
    return dpi;
}

std::set<ULONG_PTR>& device_contexts() {
    static std::set<ULONG_PTR> live;
    return live;
}

}  // namespace

int screen_dpi() {
    if (scripted_dpi() > 0) return scripted_dpi();
    // Windows reports the scale the user chose for the screen as DPI; the
    // monitor's content scale is that choice here.
    if (!glfwInit()) return 96;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return 96;
    float scaleX = 1.0f, scaleY = 1.0f;
    glfwGetMonitorContentScale(monitor, &scaleX, &scaleY);
    return scaleX > 0.0f ? static_cast<int>(std::lround(scaleX * 96.0f)) : 96;
}

void clear_dpi_script() { scripted_dpi() = 0; }

}  // namespace win32::detail

extern "C" HDC WINAPI GetDC(HWND window) {
    if (window && !win32::detail::checked_window(window)) return nullptr;
    const ULONG_PTR value = win32::detail::next_handle_value();
    win32::detail::device_contexts().insert(value);
    return reinterpret_cast<HDC>(value);
}

extern "C" int WINAPI ReleaseDC(HWND window, HDC dc) {
    return win32::detail::device_contexts().erase(reinterpret_cast<ULONG_PTR>(dc)) ? 1 : 0;
}

extern "C" int WINAPI GetDeviceCaps(HDC dc, int index) {
    if (!win32::detail::device_contexts().count(reinterpret_cast<ULONG_PTR>(dc))) return 0;
    if (index == LOGPIXELSX || index == LOGPIXELSY) return win32::detail::screen_dpi();
    return 0;
}

namespace win32::testing {

void scriptScreenDpi(int dotsPerInch) { detail::scripted_dpi() = dotsPerInch; }

}  // namespace win32::testing
