/*
 * Runs the application object and the director's main loop against real windows, and checks
 * startup, shutdown, clearing and pausing. Most tests open a view, build an application that
 * records its callbacks, and schedule a function that acts inside a chosen frame. That function is
 * what ends the loop in the tests that let run() go round, so without it they would not return.
 */
#include <functional>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/platform/Application.h"
#include "gl_fixture.h"

namespace {

using engine::Director;

class TestApplication : public engine::Application {
public:
    // Replaceable per test; returning false makes run() give up before the first frame.
    std::function<bool()> onStartup = [] { return true; };
    std::vector<const char*> calls;

    bool startupFinished() override {
        calls.push_back("startupFinished");
        return onStartup();
    }
    void pausedToBackground() override { calls.push_back("pausedToBackground"); }
    void resumedToForeground() override { calls.push_back("resumedToForeground"); }
    void chooseContextAttributes() override { calls.push_back("chooseContextAttributes"); }
};

class ApplicationTest : public GLTest {
protected:
    // Calls `perFrame(frame)` from inside every frame, counting from 1.
    void everyFrame(std::function<void(int)> perFrame) {
        // The callback captures the fixture and the function by value, so the function outlives
        // this call. The counter rises before the call, which is why the first frame is 1.
        Director::getInstance()->getScheduler()->scheduleUpdate(
            this, 0, false, [this, perFrame](float) { perFrame(++frames); });
    }
    int frames = 0;
};

TEST_F(ApplicationTest, TheApplicationIsTheProcessInstanceWhileItLives) {
    EXPECT_EQ(nullptr, engine::Application::getInstance());
    {
        TestApplication application;
        EXPECT_EQ(&application, engine::Application::getInstance());
        EXPECT_EQ(engine::Application::Platform::OS_WINDOWS, application.getTargetPlatform());
        application.setAnimationInterval(1.0f / 30);
        // The stored interval is narrowed to float, as 1.0f / 30 has no exact binary form. 0.25
        // below has one and can be compared as a double.
        EXPECT_FLOAT_EQ(1.0f / 30, static_cast<float>(Director::getInstance()->getAnimationInterval()));
        application.setAnimationInterval(0.25f, engine::Application::SetIntervalReason::BY_ENGINE);
        EXPECT_DOUBLE_EQ(0.25, Director::getInstance()->getAnimationInterval());
    }
    EXPECT_EQ(nullptr, engine::Application::getInstance());
}

TEST_F(ApplicationTest, DirectorEndEndsTheLoopAndTheViewGoes) {
    ASSERT_NE(nullptr, openView(64, 64));
    TestApplication application;
    // A short interval keeps the test quick: three frames at 1/120 s are about 25 ms.
    Director::getInstance()->setAnimationInterval(1.0 / 120);
    everyFrame([](int frame) {
        // Ending from inside frame 3 lets that frame finish, so it still counts in the total, and
        // no fourth one starts.
        if (frame == 3) Director::getInstance()->end();
    });
    EXPECT_EQ(0, application.run());
    EXPECT_EQ(3, frames);
    EXPECT_EQ(3u, Director::getInstance()->getTotalFrames());
    EXPECT_EQ(nullptr, Director::getInstance()->getOpenGLView());
    EXPECT_EQ((std::vector<const char*>{"chooseContextAttributes", "startupFinished"}), application.calls);
}

TEST_F(ApplicationTest, ClosingTheWindowEndsTheLoop) {
    engine::GLViewImpl* view = openView(64, 64);
    ASSERT_NE(nullptr, view);
    TestApplication application;
    everyFrame([view](int frame) {
        // The flag is set during frame 2 and ends the loop before a third frame.
        if (frame == 2) glfwSetWindowShouldClose(view->getWindow(), GLFW_TRUE);
    });
    EXPECT_EQ(0, application.run());
    EXPECT_EQ(2, frames);
}

TEST_F(ApplicationTest, AFailedLaunchRunsNoFrame) {
    ASSERT_NE(nullptr, openView(64, 64));
    TestApplication application;
    application.onStartup = [] { return false; };
    EXPECT_EQ(1, application.run());
    EXPECT_EQ(0u, Director::getInstance()->getTotalFrames());
}

TEST_F(ApplicationTest, EachFrameStartsClearedToTheClearColour) {
    ASSERT_NE(nullptr, openView(32, 32));
    TestApplication application;
    Director::getInstance()->setClearColor(engine::Color4F(1.0f, 0.5f, 0.0f, 1.0f));
    std::vector<unsigned char> pixel(4, 0);
    everyFrame([&](int frame) {
        if (frame == 1) {
            // What frame 1 draws must not survive into frame 2.
            glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
            // This also leaves blue as GL's clear colour, so frame 2 is right only if the director
            // sets its own colour again before it clears.
            glClear(GL_COLOR_BUFFER_BIT);
            return;
        }
        // Reads a pixel at the middle of the 32 × 32 view. The green value 0.5 becomes 0.5 × 255 =
        // 127.5, stored as 128.
        glReadPixels(16, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        Director::getInstance()->end();
    });
    EXPECT_EQ(0, application.run());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    EXPECT_EQ((std::vector<unsigned char>{255, 128, 0, 255}), pixel);
}

TEST_F(ApplicationTest, AStoppedAnimationRunsNoFrame) {
    Director* director = Director::getInstance();
    everyFrame([](int) {});
    director->stopAnimation();
    // The main loop is called directly, without run() or a view. While stopped, it must neither
    // call the scheduler nor count a frame; after the restart one call gives one frame.
    director->mainLoop(0.1f);
    EXPECT_EQ(0, frames);
    EXPECT_EQ(0u, director->getTotalFrames());
    director->startAnimation();
    director->mainLoop(0.1f);
    EXPECT_EQ(1, frames);
}

TEST_F(ApplicationTest, IconifyingPausesAndRestoringResumes) {
    engine::GLViewImpl* view = openView(64, 64);
    ASSERT_NE(nullptr, view);
    TestApplication application;
    // GLFW returns the previous callback when a new one is set, so setting null fetches the view's
    // callback and the next line puts it back. Calling it by hand gives the two events without the
    // window really being iconified.
    GLFWwindowiconifyfun iconify = glfwSetWindowIconifyCallback(view->getWindow(), nullptr);
    glfwSetWindowIconifyCallback(view->getWindow(), iconify);
    iconify(view->getWindow(), GLFW_TRUE);
    iconify(view->getWindow(), GLFW_FALSE);
    EXPECT_EQ((std::vector<const char*>{"pausedToBackground", "resumedToForeground"}), application.calls);
}

}  // namespace
