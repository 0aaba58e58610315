// The Win32 window behind the engine's GL view.

#include <windows.h>

#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include "app/SimulatorWin.h"
#include "engine/platform/GLViewImpl.h"

HWND native_window_of(engine::GLView* view) {
    auto* windowed = dynamic_cast<engine::GLViewImpl*>(view);
    return windowed ? glfwGetWin32Window(windowed->getWindow()) : nullptr;
}
