#pragma once

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3native.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/GLViewImpl.h"
#include "win32/testing/window_testing.h"

// One message as a window procedure saw it.
struct Message {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Message& other) const {
        return window == other.window && message == other.message && wParam == other.wParam &&
               lParam == other.lParam;
    }
};

// Each test gets the engine's view with its window, on the display of the
// virtual X server the tests run under.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, std::getenv("DISPLAY")) << "window tests need a display: run them under xvfb-run -a";
        view = engine::GLViewImpl::createWithRect("window test", engine::Rect(0, 0, 320, 200));
        ASSERT_NE(nullptr, view);
        engine::Director::getInstance()->setOpenGLView(view);
        window = glfwGetWin32Window(view->getWindow());
        ASSERT_NE(nullptr, window);
        received().clear();
    }
    void TearDown() override {
        destroyView();
        win32::testing::clearWindowScripts();
    }

    // The view's last references go, and its window with them.
    void destroyView() {
        engine::Director::resetInstance();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // A procedure that records every message and passes it on.
    static LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        received().push_back({window, message, wParam, lParam});
        return CallWindowProcW(previous(), window, message, wParam, lParam);
    }
    // Puts recordingProcedure in front of the window's procedure.
    void subclass() { previous() = reinterpret_cast<WNDPROC>(SetWindowLongW(window, GWL_WNDPROC,
                                                                          reinterpret_cast<LONG_PTR>(recordingProcedure))); }

    static std::vector<Message>& received() {
        static std::vector<Message> messages;
        return messages;
    }
    static WNDPROC& previous() {
        static WNDPROC procedure = nullptr;
        return procedure;
    }

    engine::GLViewImpl* view = nullptr;
    HWND window = nullptr;
};
