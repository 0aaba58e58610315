// Window rectangles (the outer frame, in screen pixels) and system metrics.

#include <GLFW/glfw3.h>

#include <algorithm>
#include <climits>

#include "window_state.h"

namespace {

struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;
};

Frame frame_of(GLFWwindow* glfw) {
    Frame frame;
    glfwGetWindowFrameSize(glfw, &frame.left, &frame.top, &frame.right, &frame.bottom);
    return frame;
}

// A coordinate moved by a frame's side; a coordinate at the end of int's range stays there.
int saturated_sum(int coordinate, int side) {
    const long long sum = static_cast<long long>(coordinate) + side;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

extern "C" BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) {
    win32::detail::Window* w = win32::detail::checked_window(window);
    if (!w) return FALSE;
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *rect = RECT{0, 0, 0, 0};
    // Dialogs are not laid out on the screen here.
    if (!w->glfw) return TRUE;
    int x = 0, y = 0, width = 0, height = 0;
    glfwGetWindowPos(w->glfw, &x, &y);
    glfwGetWindowSize(w->glfw, &width, &height);
    const Frame frame = frame_of(w->glfw);
    *rect = RECT{x - frame.left, y - frame.top, x + width + frame.right, y + height + frame.bottom};
    return TRUE;
}

extern "C" BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    win32::detail::Window* w = win32::detail::checked_window(window);
    if (!w) return FALSE;
    if (!w->glfw) {
        w->place = RECT{x, y, saturated_sum(x, width), saturated_sum(y, height)};
        return TRUE;
    }
    const Frame frame = frame_of(w->glfw);
    glfwSetWindowPos(w->glfw, saturated_sum(x, frame.left), saturated_sum(y, frame.top));
    // A client area keeps at least one pixel.
    glfwSetWindowSize(w->glfw, std::max(1, width - frame.left - frame.right),
                      std::max(1, height - frame.top - frame.bottom));
    return TRUE;
}

extern "C" int WINAPI GetSystemMetrics(int index) {
    // A menu bar is 20 pixels high at 96 DPI.
    if (index == SM_CYMENU) return 20 * win32::detail::screen_dpi() / 96;
    return 0;
}
