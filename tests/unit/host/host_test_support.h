#pragma once

// Shared by the host tests: a real GL window of the engine with its Win32
// handle, and a window procedure that records what reaches it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "app/SimulatorWin.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/GLViewImpl.h"
#include "win32/testing/window_testing.h"

namespace host_test {

struct Delivered {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Delivered>& delivered() {
    static std::vector<Delivered> messages;
    return messages;
}

constexpr LRESULT recordedResult = 0x5A5A;

inline LRESULT CALLBACK recording_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    delivered().push_back({window, message, wParam, lParam});
    return recordedResult;
}

// A GL window of the engine, made the Director's view, with the recording
// procedure as its window procedure.
class TestWindow {
public:
    explicit TestWindow(const std::string& title = "host-test") {
        _view = engine::GLViewImpl::createWithRect(title, engine::Rect(0, 0, 320, 240), 1.0f, false);
        if (!_view) return;
        _view->retain();
        engine::Director::getInstance()->setOpenGLView(_view);
        _window = native_window_of(_view);
        delivered().clear();
        SetWindowLongW(_window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&recording_procedure));
    }
    ~TestWindow() {
        if (!_view) return;
        engine::Director::getInstance()->setOpenGLView(nullptr);
        _view->release();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        win32::testing::clearWindowScripts();
    }
    bool ready() const { return _window != nullptr; }
    HWND handle() const { return _window; }
    engine::GLViewImpl* view() const { return _view; }

private:
    engine::GLViewImpl* _view = nullptr;
    HWND _window = nullptr;
};

}  // namespace host_test
