/*
 * Checks the desktop view against a real window: its context attributes, its size under zoom, and
 * how window input turns into engine events. Input tests fetch the callbacks the view has
 * installed in GLFW and call them directly, then compare what listeners on the director's
 * dispatcher recorded. The last tests cover who decides on a close request and when the window is
 * destroyed.
 */
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/EventMouse.h"
#include "engine/core/Touch.h"
#include "gl_fixture.h"

namespace {

using engine::Director;
using engine::GLViewImpl;

int gl_integer(GLenum name) {
    // If GL rejects the name it leaves the variable untouched, so -1 makes the comparison fail
    // instead of passing by chance.
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

TEST_F(GLTest, AWindowOpensWithTheRequestedAttributesAndZoom) {
    GLViewImpl* view = openView(480, 320, 1.5f);
    ASSERT_NE(nullptr, view);
    GLFWwindow* window = view->getWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(window, glfwGetCurrentContext());
    EXPECT_EQ(GLFW_OPENGL_API, glfwGetWindowAttrib(window, GLFW_CLIENT_API));
    EXPECT_EQ(GLFW_FALSE, glfwGetWindowAttrib(window, GLFW_RESIZABLE));

    // These match the attributes the fixture sets before a view is made; they must be set first
    // because a context's formats are fixed at creation.
    EXPECT_EQ(8, gl_integer(GL_RED_BITS));
    EXPECT_EQ(8, gl_integer(GL_GREEN_BITS));
    EXPECT_EQ(8, gl_integer(GL_BLUE_BITS));
    EXPECT_EQ(8, gl_integer(GL_ALPHA_BITS));
    EXPECT_EQ(24, gl_integer(GL_DEPTH_BITS));
    EXPECT_EQ(8, gl_integer(GL_STENCIL_BITS));
    EXPECT_EQ(0, gl_integer(GL_SAMPLES));
    // GLEW has loaded the entry points beyond GL 1.1.
    EXPECT_NE(nullptr, reinterpret_cast<void*>(glCreateShader));

    int width = 0, height = 0;
    glfwGetWindowSize(window, &width, &height);
    // The window is the frame times the zoom: 480 × 1.5 = 720 and 320 × 1.5 = 480. The frame size
    // itself stays unzoomed.
    EXPECT_EQ(720, width);
    EXPECT_EQ(480, height);
    EXPECT_EQ(engine::Size(480, 320), view->getFrameSize());
    EXPECT_FLOAT_EQ(1.5f, view->getFrameZoomFactor());
}

TEST_F(GLTest, ZoomAndFrameChangesResizeTheWindow) {
    GLViewImpl* view = openView(400, 200);
    ASSERT_NE(nullptr, view);
    int width = 0, height = 0;
    // The cases run in order on one view. Zoom 0 and -1 are refused, so the window keeps the 200 ×
    // 100 that 0.5 gave it.
    const std::vector<std::pair<float, std::pair<int, int>>> cases = {
        {2.0f, {800, 400}}, {0.5f, {200, 100}}, {0.0f, {200, 100}}, {-1.0f, {200, 100}}};
    for (const auto& [zoom, size] : cases) {
        view->setFrameZoomFactor(zoom);
        glfwGetWindowSize(view->getWindow(), &width, &height);
        EXPECT_EQ(size, std::make_pair(width, height)) << "zoom " << zoom;
    }
    view->setFrameSize(300, 300);
    glfwGetWindowSize(view->getWindow(), &width, &height);
    // The last accepted zoom, 0.5, still applies to a new frame size: 300 × 0.5 = 150.
    EXPECT_EQ(std::make_pair(150, 150), std::make_pair(width, height));
}

TEST_F(GLTest, ViewsThatCannotBeMadeAreNull) {
    // A frame without area, or a zoom of 0, gives null rather than a view of no size.
    EXPECT_EQ(nullptr, GLViewImpl::createWithRect("empty", engine::Rect(0, 0, 0, 100)));
    EXPECT_EQ(nullptr, GLViewImpl::createWithRect("no zoom", engine::Rect(0, 0, 100, 100), 0.0f));
}

// GLFW hands back the callback a view installed when another is set; the
// tests call it as the window system would.
template <typename Callback>
Callback installed(GLFWwindow* window, Callback (*setter)(GLFWwindow*, Callback)) {
    // The setter can only hand back the old callback by replacing it, so null goes in for a moment
    // and the callback is restored at once. The window stays wired as before.
    Callback callback = setter(window, nullptr);
    setter(window, callback);
    return callback;
}

struct TouchRecord {
    std::string phase;
    engine::Vec2 location;
};

TEST_F(GLTest, TheLeftButtonBecomesATouchAndMouseEventsInDesignCoordinates) {
    // The window is twice the frame; the design is twice the frame too, so a
    // window pixel is one design unit.
    GLViewImpl* view = openView(200, 100, 2.0f);
    ASSERT_NE(nullptr, view);
    // With 400 × 200 design units on a 200 × 100 frame the scale is 0.5, which the window zoom of
    // 2 cancels.
    view->setDesignResolutionSize(400, 200, engine::ResolutionPolicy::SHOW_ALL);
    GLFWwindow* window = view->getWindow();

    std::vector<TouchRecord> touches;
    auto* touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        touches.push_back({"began", touch->getLocation()});
        // Returning true claims the touch; without it the listener would not get the moved and
        // ended calls.
        return true;
    };
    touchListener->onTouchMoved = [&](engine::Touch* touch, engine::Event*) {
        touches.push_back({"moved", touch->getLocation()});
    };
    touchListener->onTouchEnded = [&](engine::Touch* touch, engine::Event*) {
        touches.push_back({"ended", touch->getLocation()});
    };
    std::vector<std::pair<engine::EventMouse::MouseEventType, engine::Vec2>> mouse;
    auto* mouseListener = engine::EventListenerMouse::create();
    // Presses and releases are recorded but cursor moves are not, so the two cursor calls below
    // add nothing to this list.
    mouseListener->onMouseDown = [&](engine::EventMouse* e) { mouse.emplace_back(e->getMouseEventType(), e->getLocation()); };
    mouseListener->onMouseUp = [&](engine::EventMouse* e) { mouse.emplace_back(e->getMouseEventType(), e->getLocation()); };
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(touchListener, 1);
    dispatcher->addEventListenerWithFixedPriority(mouseListener, 1);

    auto cursor = installed(window, glfwSetCursorPosCallback);
    auto button = installed(window, glfwSetMouseButtonCallback);
    button(window, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);  // no touch is down: nothing ends
    // GLFW's button callback carries no position, so the cursor must be moved before the press for
    // the touch to start at the right place.
    cursor(window, 60, 80);
    button(window, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    cursor(window, 100, 50);
    button(window, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    button(window, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);  // no touch, one mouse event

    // The early release and the right button add no touch, which leaves began, moved and ended.
    ASSERT_EQ(3u, touches.size());
    EXPECT_EQ("began", touches[0].phase);
    // Window y runs down and design y runs up: 200 - 80 = 120. The move to y 50 gives 150 in the
    // same way.
    EXPECT_EQ(engine::Vec2(60, 120), touches[0].location);
    EXPECT_EQ("moved", touches[1].phase);
    EXPECT_EQ(engine::Vec2(100, 150), touches[1].location);
    EXPECT_EQ("ended", touches[2].phase);

    using Type = engine::EventMouse::MouseEventType;
    // The early release does reach the mouse listener, so the order is up, down, up, then the
    // right button's down.
    ASSERT_EQ(4u, mouse.size());
    EXPECT_EQ(Type::MOUSE_UP, mouse[0].first);
    EXPECT_EQ(Type::MOUSE_DOWN, mouse[1].first);
    EXPECT_EQ(engine::Vec2(60, 120), mouse[1].second);
    EXPECT_EQ(Type::MOUSE_UP, mouse[2].first);
    EXPECT_EQ(Type::MOUSE_DOWN, mouse[3].first);
}

TEST_F(GLTest, APressOutsideTheViewportStartsNoTouch) {
    GLViewImpl* view = openView(200, 100);
    ASSERT_NE(nullptr, view);
    // A square design in a wide frame leaves bars left and right.
    view->setDesignResolutionSize(100, 100, engine::ResolutionPolicy::SHOW_ALL);
    // The design is scaled by 1, the smaller of 200 / 100 and 100 / 100, and centred, so the
    // viewport covers x from 50 to 150. The press at x 20 falls in the left bar, the one at x 100
    // in the middle.
    int began = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Counts the call and is true every time, so a touch that begins is also claimed.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++began > 0; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    auto cursor = installed(view->getWindow(), glfwSetCursorPosCallback);
    auto button = installed(view->getWindow(), glfwSetMouseButtonCallback);
    cursor(view->getWindow(), 20, 50);
    button(view->getWindow(), GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    EXPECT_EQ(0, began);
    // The button is released before it is pressed again, so the second press stands as a new one
    // and is judged by its own position.
    button(view->getWindow(), GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    cursor(view->getWindow(), 100, 50);
    button(view->getWindow(), GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    EXPECT_EQ(1, began);
}

TEST_F(GLTest, KeysBecomeKeyEvents) {
    GLViewImpl* view = openView(100, 100);
    ASSERT_NE(nullptr, view);
    std::vector<std::pair<int, bool>> keys;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](engine::EventKeyboard::KeyCode code, engine::Event*) {
        keys.emplace_back(static_cast<int>(code), true);
    };
    listener->onKeyReleased = [&](engine::EventKeyboard::KeyCode code, engine::Event*) {
        keys.emplace_back(static_cast<int>(code), false);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    auto key = installed(view->getWindow(), glfwSetKeyCallback);
    // `code` is the engine's key code as a plain number, so a reordered enum would show here.
    // Letters run on without gaps (A is 124, Z is 124 + 25 = 149), and keypad 9 gives 76 + 9 = 85,
    // counted from the code of digit 0. A repeat arrives as another press, and a key with no
    // engine code still gives an event, with code 0.
    const struct {
        int glfwKey;
        int action;
        int code;
        bool pressed;
    } cases[] = {
        {GLFW_KEY_ESCAPE, GLFW_PRESS, 6, true},     {GLFW_KEY_ESCAPE, GLFW_RELEASE, 6, false},
        {GLFW_KEY_A, GLFW_PRESS, 124, true},        {GLFW_KEY_Z, GLFW_REPEAT, 149, true},
        {GLFW_KEY_0, GLFW_PRESS, 76, true},         {GLFW_KEY_KP_9, GLFW_PRESS, 85, true},
        {GLFW_KEY_F12, GLFW_PRESS, 58, true},       {GLFW_KEY_LEFT, GLFW_PRESS, 26, true},
        {GLFW_KEY_BACKSLASH, GLFW_PRESS, 120, true}, {GLFW_KEY_RIGHT_SHIFT, GLFW_PRESS, 13, true},
        {GLFW_KEY_WORLD_1, GLFW_PRESS, 0, true},
    };
    for (const auto& c : cases) key(view->getWindow(), c.glfwKey, 0, c.action, 0);
    // One event per case is needed before the loop below pairs them by index; a lost or extra
    // event would shift the rest.
    ASSERT_EQ(std::size(cases), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(std::make_pair(cases[i].code, cases[i].pressed), keys[i]) << "GLFW key " << cases[i].glfwKey;
}

// Writes down the order of the observer's calls. The dropped paths are copied, because GLFW's
// strings last only as long as its drop callback.
class RecordingObserver : public GLViewImpl::WindowObserver {
public:
    std::vector<std::string> calls;
    std::vector<std::string> dropped;
    void windowCloseRequested(GLFWwindow*) override { calls.push_back("close"); }
    void filesDropped(GLFWwindow*, const std::vector<std::string>& paths) override {
        calls.push_back("drop");
        dropped = paths;
    }
    void windowDestroying(GLFWwindow*) override { calls.push_back("destroy"); }
};

TEST_F(GLTest, TheWindowObserverHearsCloseRequestsDropsAndTheEnd) {
    RecordingObserver observer;
    // The view keeps reporting to this local object, so the window has to be gone, or the observer
    // cleared, before the test returns. Here the window goes first, at the end of the test.
    GLViewImpl::setWindowObserver(&observer);
    GLViewImpl* view = openView(100, 100);
    ASSERT_NE(nullptr, view);
    GLFWwindow* window = view->getWindow();

    glfwSetWindowShouldClose(window, GLFW_TRUE);  // as GLFW does before it calls back
    installed(window, glfwSetWindowCloseCallback)(window);
    // With an observer set, the view takes back the flag that GLFW raised, so the request alone
    // does not end the main loop.
    EXPECT_FALSE(view->windowShouldClose()) << "the observer decides";
    // One path has a space and one has UTF-8 bytes beyond ASCII; both must arrive byte for byte.
    const char* paths[] = {"/tmp/a b/one.txt", "/tmp/\xC3\xA9t\xC3\xA9.txt"};
    installed(window, glfwSetDropCallback)(window, 2, paths);
    EXPECT_EQ((std::vector<std::string>{paths[0], paths[1]}), observer.dropped);

    // The last references go: the window with them.
    Director::getInstance()->setOpenGLView(nullptr);
    // The director has dropped its reference, but the one from creation is still held by the pool.
    // Clearing the pool destroys the view, and `view` and `window` must not be used after it.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ((std::vector<std::string>{"close", "drop", "destroy"}), observer.calls);
}

TEST_F(GLTest, WithoutAnObserverACloseRequestClosesTheWindow) {
    GLViewImpl* view = openView(100, 100);
    ASSERT_NE(nullptr, view);
    glfwSetWindowShouldClose(view->getWindow(), GLFW_TRUE);
    // Nobody is there to decide, so the flag set above must survive the callback.
    installed(view->getWindow(), glfwSetWindowCloseCallback)(view->getWindow());
    EXPECT_TRUE(view->windowShouldClose());
}

}  // namespace
