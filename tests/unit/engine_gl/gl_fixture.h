#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/platform/GLViewImpl.h"

// Each test gets a fresh director; views are made on the display of the
// virtual X server the tests run under.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, std::getenv("DISPLAY")) << "GL tests need a display: run them under xvfb-run -a";
        engine::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8, 0});
    }
    void TearDown() override {
        engine::GLViewImpl::setWindowObserver(nullptr);
        engine::Director::resetInstance();
    }

    // A view of `width` × `height` frame pixels, installed as the director's view.
    static engine::GLViewImpl* openView(float width, float height, float zoom = 1.0f) {
        engine::GLViewImpl* view =
            engine::GLViewImpl::createWithRect("gl test", engine::Rect(0, 0, width, height), zoom);
        if (view) engine::Director::getInstance()->setOpenGLView(view);
        return view;
    }
};
