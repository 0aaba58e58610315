// Windows over the engine's GLFW windows: the handle table, the procedure a
// GLFW window starts with, and what the window system tells the engine's view.

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3native.h>

#include <map>
#include <vector>

#include "engine/platform/GLViewImpl.h"
#include "win32/testing/window_testing.h"
#include "window_state.h"

namespace win32::detail {

namespace {

// Owns every Window, keyed by handle value. A map keeps its entries in place, so a Window pointer
// survives the adding and removing of other windows. The local static is built on first use,
// whatever the order of static initialisation.
std::map<ULONG_PTR, Window>& windows() {
    static std::map<ULONG_PTR, Window> table;
    return table;
}

// The way back from a GLFW window to its handle. add_window and destroy_window keep it in step
// with the main table.
std::map<GLFWwindow*, HWND>& glfw_windows() {
    static std::map<GLFWwindow*, HWND> table;
    return table;
}

// The procedure of a GLFW window until someone replaces it: a close request
// (or the system menu's Close) closes the window; everything else is
// answered with 0.
LRESULT CALLBACK glfw_window_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The low four bits of a WM_SYSCOMMAND wParam are reserved for the system and must be masked
    // off before comparing. WM_CLOSE goes out through SendMessageW so that a procedure put in
    // place of this one sees it too.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) return SendMessageW(window, WM_CLOSE, 0, 0);
    if (message == WM_CLOSE) {
        if (Window* w = find_window(window)) glfwSetWindowShouldClose(w->glfw, GLFW_TRUE);
    }
    return 0;
}

// Turns the view's events, which name a GLFW window, into messages and calls on its handle.
// Without a handle a drop or a destruction is ignored, while a close request sets the GLFW flag
// directly.
class WindowSystem : public engine::GLViewImpl::WindowObserver {
public:
    void windowCloseRequested(GLFWwindow* glfw) override {
        if (HWND window = window_of(glfw))
            SendMessageW(window, WM_CLOSE, 0, 0);
        else
            glfwSetWindowShouldClose(glfw, GLFW_TRUE);
    }
    void filesDropped(GLFWwindow* glfw, const std::vector<std::string>& paths) override {
        if (HWND window = window_of(glfw)) deliver_drop(window, paths);
    }
    void windowDestroying(GLFWwindow* glfw) override {
        if (HWND window = window_of(glfw)) destroy_window(window);
    }
};

}  // namespace

ULONG_PTR next_handle_value() {
    static ULONG_PTR next = 0x10000;
    // The first value is 0x10010 and the steps are 16, so null is not among the values handed out.
    next += 0x10;
    return next;
}

Window* find_window(HWND window) {
    auto found = windows().find(reinterpret_cast<ULONG_PTR>(window));
    return found == windows().end() ? nullptr : &found->second;
}

Window* checked_window(HWND window) {
    Window* found = find_window(window);
    if (!found) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return found;
}

HWND add_window(const Window& window) {
    const ULONG_PTR value = next_handle_value();
    // The table stores its own copy; later changes to the caller's Window do not reach it.
    windows().emplace(value, window);
    if (window.glfw) glfw_windows()[window.glfw] = reinterpret_cast<HWND>(value);
    return reinterpret_cast<HWND>(value);
}

// Returns a reference, so callers assign through it to move the focus.
HWND& focused_window() {
    static HWND focused = nullptr;
    return focused;
}

std::vector<HWND> children_of(HWND parent) {
    // Handle values grow, so the table's order is the order of making.
    std::vector<HWND> children;
    for (const auto& entry : windows())
        if (entry.second.parent == parent) children.push_back(reinterpret_cast<HWND>(entry.first));
    return children;
}

void destroy_window(HWND window) {
    if (!find_window(window)) return;
    // children_of returns a separate list, so the recursion can erase table entries while this
    // loop runs.
    for (HWND child : children_of(window)) destroy_window(child);
    if (focused_window() == window) focused_window() = nullptr;
    // The window is still in the table here, so its procedure can use the handle during
    // WM_DESTROY. That procedure may also change the table, so the entry is looked up afresh
    // afterwards.
    SendMessageW(window, WM_DESTROY, 0, 0);
    Window* w = find_window(window);
    if (!w) return;
    if (w->menuBar) destroy_menu_tree(w->menuBar);
    if (w->systemMenu) destroy_menu_tree(w->systemMenu);
    // The GLFW index goes first, because erasing the table entry ends the life of `w`.
    if (w->glfw) glfw_windows().erase(w->glfw);
    windows().erase(reinterpret_cast<ULONG_PTR>(window));
}

HWND window_of(GLFWwindow* glfw) {
    auto found = glfw_windows().find(glfw);
    return found == glfw_windows().end() ? nullptr : found->second;
}

}  // namespace win32::detail

// The Win32 handle of a GLFW window; the first call makes it.
extern "C" HWND glfwGetWin32Window(GLFWwindow* glfw) {
    using namespace win32::detail;
    if (!glfw) return nullptr;
    if (HWND window = window_of(glfw)) return window;
    // Static because the view is given its address and uses it after this call returns. Each newly
    // made handle registers the same object again.
    static WindowSystem windowSystem;
    engine::GLViewImpl::setWindowObserver(&windowSystem);
    Window window;
    window.glfw = glfw;
    window.procedure = glfw_window_procedure;
    window.instance = GetModuleHandleW(nullptr);
    window.visible = true;
    return add_window(window);
}

// Uses find_window rather than checked_window, so asking about a dead handle leaves the last error
// alone.
extern "C" BOOL WINAPI IsWindow(HWND window) { return win32::detail::find_window(window) ? TRUE : FALSE; }

namespace win32::testing {

void requestWindowClose(HWND window) {
    detail::Window* w = detail::find_window(window);
    if (!w || !w->glfw) return;
    glfwSetWindowShouldClose(w->glfw, GLFW_TRUE);
    // GLFW hands out a callback only when it is replaced, so it is swapped for null and put back
    // before being called. The close flag is set first, as GLFW itself does for a real close
    // request.
    if (GLFWwindowclosefun close = glfwSetWindowCloseCallback(w->glfw, nullptr)) {
        glfwSetWindowCloseCallback(w->glfw, close);
        close(w->glfw);
    }
}

void dropFiles(HWND window, const std::vector<std::string>& paths) {
    detail::Window* w = detail::find_window(window);
    if (!w || !w->glfw) return;
    GLFWdropfun drop = glfwSetDropCallback(w->glfw, nullptr);
    if (!drop) return;
    glfwSetDropCallback(w->glfw, drop);
    // These pointers borrow the text of `paths` and hold only for the duration of the callback.
    std::vector<const char*> texts;
    for (const std::string& path : paths) texts.push_back(path.c_str());
    drop(w->glfw, static_cast<int>(texts.size()), texts.data());
}

void clearWindowScripts() {
    detail::clear_dpi_script();
    detail::clear_menu_scripts();
    detail::clear_dialog_scripts();
    detail::clear_common_dialog_scripts();
}

}  // namespace win32::testing
