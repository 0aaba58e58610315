/*
 * Ties a GLFW window and its GL context to the engine's view. Setup creates the window, makes its
 * context current, loads GLEW, and only then installs the callbacks and sizes the window and
 * viewport. Input arrives in static callbacks while pollEvents runs; most find their view through
 * the window's user pointer, turn window points into frame points by dividing by the zoom, and
 * pass touches, mouse and key events to the director's dispatcher. Close requests and dropped
 * files go to one observer shared by all windows. A change of frame or zoom refits the window
 * first and the viewport second, because the viewport is computed from the fitted zoom.
 */
#include "engine/platform/GLViewImpl.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventMouse.h"
#include "engine/platform/Application.h"
#include "engine/renderer/GLStateCache.h"

namespace engine {

namespace {

// Shared by all windows and not owned here: nothing deletes it, so whoever installs an observer
// must remove it before destroying it.
GLViewImpl::WindowObserver* g_observer = nullptr;

// GLFW keys to the engine's key codes, as runs of consecutive keys.
struct KeyRun {
    int firstGlfwKey;
    int lastGlfwKey;
    int firstKeyCode;
};
// Each run maps by offset from its first key, so GLFW must number the keys between the two ends
// consecutively. The runs do not overlap, so their order does not matter. Several keys share a
// code: keypad digits give the same codes as the top row, and both super keys give 19.
const KeyRun kKeyRuns[] = {
    {GLFW_KEY_SPACE, GLFW_KEY_SPACE, 59},
    {GLFW_KEY_APOSTROPHE, GLFW_KEY_APOSTROPHE, 67},
    {GLFW_KEY_COMMA, GLFW_KEY_SLASH, 72},  // comma, minus, period, slash
    {GLFW_KEY_0, GLFW_KEY_9, 76},
    {GLFW_KEY_SEMICOLON, GLFW_KEY_SEMICOLON, 87},
    {GLFW_KEY_EQUAL, GLFW_KEY_EQUAL, 89},
    {GLFW_KEY_A, GLFW_KEY_Z, 124},
    {GLFW_KEY_LEFT_BRACKET, GLFW_KEY_RIGHT_BRACKET, 119},  // [ \ ]
    {GLFW_KEY_GRAVE_ACCENT, GLFW_KEY_GRAVE_ACCENT, 123},
    {GLFW_KEY_ESCAPE, GLFW_KEY_ESCAPE, 6},
    {GLFW_KEY_ENTER, GLFW_KEY_ENTER, 164},
    {GLFW_KEY_TAB, GLFW_KEY_TAB, 8},
    {GLFW_KEY_BACKSPACE, GLFW_KEY_BACKSPACE, 7},
    {GLFW_KEY_INSERT, GLFW_KEY_INSERT, 20},
    {GLFW_KEY_DELETE, GLFW_KEY_DELETE, 23},
    {GLFW_KEY_RIGHT, GLFW_KEY_RIGHT, 27},
    {GLFW_KEY_LEFT, GLFW_KEY_LEFT, 26},
    {GLFW_KEY_DOWN, GLFW_KEY_DOWN, 29},
    {GLFW_KEY_UP, GLFW_KEY_UP, 28},
    {GLFW_KEY_PAGE_UP, GLFW_KEY_PAGE_UP, 22},
    {GLFW_KEY_PAGE_DOWN, GLFW_KEY_PAGE_DOWN, 25},
    {GLFW_KEY_HOME, GLFW_KEY_HOME, 21},
    {GLFW_KEY_END, GLFW_KEY_END, 24},
    {GLFW_KEY_CAPS_LOCK, GLFW_KEY_CAPS_LOCK, 11},
    {GLFW_KEY_SCROLL_LOCK, GLFW_KEY_SCROLL_LOCK, 2},
    {GLFW_KEY_NUM_LOCK, GLFW_KEY_NUM_LOCK, 30},
    {GLFW_KEY_PRINT_SCREEN, GLFW_KEY_PRINT_SCREEN, 3},
    {GLFW_KEY_PAUSE, GLFW_KEY_PAUSE, 1},
    {GLFW_KEY_F1, GLFW_KEY_F12, 47},
    {GLFW_KEY_KP_0, GLFW_KEY_KP_9, 76},
    {GLFW_KEY_KP_DECIMAL, GLFW_KEY_KP_DECIMAL, 74},
    {GLFW_KEY_KP_DIVIDE, GLFW_KEY_KP_DIVIDE, 34},
    {GLFW_KEY_KP_MULTIPLY, GLFW_KEY_KP_MULTIPLY, 33},
    {GLFW_KEY_KP_SUBTRACT, GLFW_KEY_KP_SUBTRACT, 32},
    {GLFW_KEY_KP_ADD, GLFW_KEY_KP_ADD, 31},
    {GLFW_KEY_KP_ENTER, GLFW_KEY_KP_ENTER, 35},
    {GLFW_KEY_KP_EQUAL, GLFW_KEY_KP_EQUAL, 89},
    {GLFW_KEY_LEFT_SHIFT, GLFW_KEY_LEFT_SHIFT, 12},
    {GLFW_KEY_LEFT_CONTROL, GLFW_KEY_LEFT_CONTROL, 14},
    {GLFW_KEY_LEFT_ALT, GLFW_KEY_LEFT_ALT, 16},
    {GLFW_KEY_LEFT_SUPER, GLFW_KEY_LEFT_SUPER, 19},
    {GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_RIGHT_SHIFT, 13},
    {GLFW_KEY_RIGHT_CONTROL, GLFW_KEY_RIGHT_CONTROL, 15},
    {GLFW_KEY_RIGHT_ALT, GLFW_KEY_RIGHT_ALT, 17},
    {GLFW_KEY_RIGHT_SUPER, GLFW_KEY_RIGHT_SUPER, 19},
    {GLFW_KEY_MENU, GLFW_KEY_MENU, 18},
};

// The offset within the run is added to the run's first code: GLFW_KEY_C is two past GLFW_KEY_A,
// so it gives 124 + 2 = 126. A key in no run, GLFW_KEY_UNKNOWN included, gives KEY_NONE.
EventKeyboard::KeyCode key_code_for(int glfwKey) {
    for (const KeyRun& run : kKeyRuns)
        if (glfwKey >= run.firstGlfwKey && glfwKey <= run.lastGlfwKey)
            return static_cast<EventKeyboard::KeyCode>(run.firstKeyCode + glfwKey - run.firstGlfwKey);
    return EventKeyboard::KeyCode::KEY_NONE;
}

// Null until initWithRect has set the user pointer, which is why the callbacks that use it check
// the result.
GLViewImpl* view_of(GLFWwindow* window) { return static_cast<GLViewImpl*>(glfwGetWindowUserPointer(window)); }

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

void log_glfw_error(int code, const char* description) { log("GLFW error %d: %s", code, description); }

// The largest client area a window may take: the primary display's size and, once a context is
// current, what GL can draw into. Every window size is held to it, so no zoom or frame a caller
// asks for can overflow a size or ask the display server for a window it refuses.
Size largest_window_size() {
    // Without a display mode to go by, a size that every desktop display has.
    float width = 1024.0f, height = 768.0f;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
            width = static_cast<float>(mode->width);
            height = static_cast<float>(mode->height);
        }
    }
    // GL can only be queried with a context current, so before the first window exists the display
    // alone sets the limit.
    if (glfwGetCurrentContext()) {
        // The zeros mean no answer: if the query leaves them unchanged, the display's size stands.
        GLint dims[2] = {0, 0};
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
        if (dims[0] > 0) width = std::min(width, static_cast<float>(dims[0]));
        if (dims[1] > 0) height = std::min(height, static_cast<float>(dims[1]));
    }
    return Size(width, height);
}

// The zoom, lowered where needed so that the frame at that zoom fits the largest window size.
float fitted_zoom(const Size& frame, float zoom) {
    const Size largest = largest_window_size();
    // One factor serves both sides, so the aspect ratio is kept. A 2000 x 1000 frame at zoom 1.5
    // on a 1920 x 1080 display gives min(1.5, 0.96, 1.08) = 0.96, a window of 1920 x 960.
    return std::min({zoom, largest.width / frame.width, largest.height / frame.height});
}

// A window side of at least one pixel; the zoom is fitted, so it cannot overflow.
int window_side(float frame, float zoom) { return std::max(1, static_cast<int>(std::lround(frame * zoom))); }

}  // namespace

GLViewImpl* GLViewImpl::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor,
                                       bool resizable) {
    auto* view = new GLViewImpl();
    if (!view->initWithRect(viewName, rect, frameZoomFactor, resizable)) {
        // A failed setup may already have made a window; the destructor destroys it. Deleting
        // directly is right here because autorelease has not been called yet.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool GLViewImpl::initWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor, bool resizable) {
    // The zoom test is written as a negation so that NaN, which compares false with everything, is
    // refused too.
    if (rect.size.width <= 0.0f || rect.size.height <= 0.0f || !(frameZoomFactor > 0.0f)) return false;
    // GLFW stays initialised for the rest of the process once it is: each
    // new connection to a display server that is alone with it could find
    // the server resetting.
    glfwSetErrorCallback(log_glfw_error);
    if (!glfwInit()) return false;

    const GLContextAttrs attrs = getGLContextAttrs();
    // Hints persist between windows, so they are reset first and then set, all before
    // glfwCreateWindow reads them.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RED_BITS, attrs.redBits);
    glfwWindowHint(GLFW_GREEN_BITS, attrs.greenBits);
    glfwWindowHint(GLFW_BLUE_BITS, attrs.blueBits);
    glfwWindowHint(GLFW_ALPHA_BITS, attrs.alphaBits);
    glfwWindowHint(GLFW_DEPTH_BITS, attrs.depthBits);
    glfwWindowHint(GLFW_STENCIL_BITS, attrs.stencilBits);
    glfwWindowHint(GLFW_SAMPLES, attrs.multisamplingCount);
    glfwWindowHint(GLFW_RESIZABLE, resizable ? GLFW_TRUE : GLFW_FALSE);

    _requestedZoom = frameZoomFactor;
    // The zoom is fitted once here for the window's initial size and again in applyWindowSize
    // below, when this window's context can be asked for its limits.
    _frameZoomFactor = fitted_zoom(rect.size, frameZoomFactor);
    _window = glfwCreateWindow(window_side(rect.size.width, _frameZoomFactor),
                               window_side(rect.size.height, _frameZoomFactor), viewName.c_str(), nullptr, nullptr);
    if (!_window) return false;
    // GLEW looks up GL functions through the current context, so this must come before glewInit.
    glfwMakeContextCurrent(_window);
    const GLenum glew = glewInit();
    if (glew != GLEW_OK) {
        log("GLEW could not be initialised: %s", reinterpret_cast<const char*>(glewGetErrorString(glew)));
        return false;
    }
    GL::setContextCurrent(true);
    // The main loop paces the frames; swapping must not wait for the display.
    glfwSwapInterval(0);

    // Set before the callbacks are installed, so that each of them can find its view.
    glfwSetWindowUserPointer(_window, this);
    glfwSetMouseButtonCallback(_window, onMouseButton);
    glfwSetCursorPosCallback(_window, onCursorPos);
    glfwSetScrollCallback(_window, onScroll);
    glfwSetKeyCallback(_window, onKey);
    glfwSetWindowCloseCallback(_window, onClose);
    glfwSetDropCallback(_window, onDrop);
    glfwSetWindowIconifyCallback(_window, onIconify);

    // With the context current, GL's own limit joins the display's.
    GLView::setFrameSize(rect.size.width, rect.size.height);
    // Needs the frame size stored just above, and must precede applyViewport, which reads the
    // resulting zoom and window size.
    applyWindowSize();
    applyViewport();
    return true;
}

GLViewImpl::~GLViewImpl() {
    if (_window) {
        // The observer is told first, while the window handle is still valid.
        if (g_observer) g_observer->windowDestroying(_window);
        // Another window's context may be the current one; the state cache is told of the loss
        // only when it is this window's.
        if (glfwGetCurrentContext() == _window) GL::setContextCurrent(false);
        glfwDestroyWindow(_window);
    }
}

void GLViewImpl::setWindowObserver(WindowObserver* observer) { g_observer = observer; }

void GLViewImpl::end() {
    if (_window) glfwSetWindowShouldClose(_window, GLFW_TRUE);
}

void GLViewImpl::swapBuffers() {
    if (_window) glfwSwapBuffers(_window);
}

void GLViewImpl::clearFrame(const Color4F& color) {
    if (!_window) return;
    glClearColor(color.r, color.g, color.b, color.a);
    // glClear is not limited by the viewport, so any bars around the design area are cleared as
    // well.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

bool GLViewImpl::readFramePixels(std::vector<unsigned char>* rgba, int* width, int* height) {
    if (!_window) return false;
    int w = 0;
    int h = 0;
    // The framebuffer's size is used, not the window's: on high-density screens it is larger, and
    // it is what glReadPixels addresses.
    glfwGetFramebufferSize(_window, &w, &h);
    if (w <= 0 || h <= 0) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::vector<unsigned char> bottomUp(rowBytes * static_cast<std::size_t>(h));
    // Rows must be exactly rowBytes long for the copy below. With an alignment of 8, for instance,
    // a row of 3 pixels would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL counts rows from the bottom.
    rgba->resize(bottomUp.size());
    // With h = 3, output row 0 is copied from GL's row 2 and output row 2 from GL's row 0. The
    // outputs are written only from here on, so a failed read leaves them unchanged.
    for (int row = 0; row < h; ++row)
        std::copy_n(bottomUp.data() + rowBytes * static_cast<std::size_t>(h - 1 - row), rowBytes,
                    rgba->data() + rowBytes * static_cast<std::size_t>(row));
    *width = w;
    *height = h;
    return true;
}

void GLViewImpl::pollEvents() { glfwPollEvents(); }

// A view without a window reports true, so a loop waiting on it ends.
bool GLViewImpl::windowShouldClose() { return !_window || glfwWindowShouldClose(_window); }

void GLViewImpl::setFrameZoomFactor(float zoomFactor) {
    // A zoom that is not above 0 would give the window no size.
    if (!(zoomFactor > 0.0f)) return;
    // The request is kept as asked, not as fitted, so that a later change of frame size can return
    // to it.
    _requestedZoom = zoomFactor;
    applyWindowSize();
    applyViewport();
}

void GLViewImpl::setFrameSize(float width, float height) {
    GLView::setFrameSize(width, height);
    applyWindowSize();
    applyViewport();
}

void GLViewImpl::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    GLView::setDesignResolutionSize(width, height, policy);
    // Frame and zoom are unchanged, so the window keeps its size and only the viewport is set
    // again.
    applyViewport();
}

void GLViewImpl::applyWindowSize() {
    if (!_window) return;
    // Fitted anew from the request each time: at zoom 1 on a display 1920 wide, a frame 2000 wide
    // gets 0.96, and a later frame of 1000 x 500 gets 1 again.
    _frameZoomFactor = fitted_zoom(_frameSize, _requestedZoom);
    glfwSetWindowSize(_window, window_side(_frameSize.width, _frameZoomFactor),
                      window_side(_frameSize.height, _frameZoomFactor));
}

void GLViewImpl::applyViewport() {
    if (!_window) return;
    // Framebuffer pixels per screen pixel (above 1 on high-density screens).
    int windowWidth = 0, windowHeight = 0, bufferWidth = 0, bufferHeight = 0;
    glfwGetWindowSize(_window, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(_window, &bufferWidth, &bufferHeight);
    // A window width or buffer width of 0 falls back to a density of 1, which avoids a division by
    // zero here and an empty viewport below.
    const float density = windowWidth > 0 ? static_cast<float>(bufferWidth) / windowWidth : 1.0f;
    // Takes frame pixels to framebuffer pixels. With a window 960 wide, a buffer 1920 wide and
    // zoom 0.5, the density is 2 and the scale 1, so a viewport 1920 wide in frame pixels fills
    // the buffer.
    const float scale = _frameZoomFactor * (density > 0.0f ? density : 1.0f);
    glViewport(static_cast<GLint>(_viewPortRect.origin.x * scale), static_cast<GLint>(_viewPortRect.origin.y * scale),
               static_cast<GLsizei>(_viewPortRect.size.width * scale),
               static_cast<GLsizei>(_viewPortRect.size.height * scale));
}

// The inverse of the window sizing: at zoom 0.5, window point (100, 50) is frame point (200, 100).
// It divides by the fitted zoom, the one the window really has.
Vec2 GLViewImpl::windowToFrame(double x, double y) const {
    return Vec2(static_cast<float>(x / _frameZoomFactor), static_cast<float>(y / _frameZoomFactor));
}

// Takes the stored cursor position from window to frame to design to GL coordinates. The event
// lives on the stack, so a listener must not keep a pointer to it after dispatch.
void GLViewImpl::dispatchMouse(int type, int button) {
    const Vec2 design = frameToDesign(windowToFrame(_cursorX, _cursorY));
    const Vec2 gl = Director::getInstance()->convertToGL(design);
    EventMouse event(static_cast<EventMouse::MouseEventType>(type));
    event.setCursorPosition(gl.x, gl.y);
    event.setMouseButton(static_cast<EventMouse::MouseButton>(button));
    dispatcher()->dispatchEvent(&event);
}

void GLViewImpl::onMouseButton(GLFWwindow* window, int button, int action, int mods) {
    GLViewImpl* view = view_of(window);
    if (!view) return;
    if (button == GLFW_MOUSE_BUTTON_LEFT) {
        // GLFW's button callback carries no position, so the last one stored by onCursorPos is
        // used.
        const Vec2 point = view->windowToFrame(view->_cursorX, view->_cursorY);
        const intptr_t id = 0;
        // A touch begins only inside the design viewport, but ends wherever the button is
        // released, so a drag that leaves the viewport still gets its end. A release without a
        // begun touch sends no touch event.
        if (action == GLFW_PRESS && view->_viewPortRect.containsPoint(point)) {
            view->_touching = true;
            view->handleTouchesBegin(1, &id, &point.x, &point.y);
        } else if (action == GLFW_RELEASE && view->_touching) {
            view->_touching = false;
            view->handleTouchesEnd(1, &id, &point.x, &point.y);
        }
    }
    // The mouse event is sent for every button and also outside the viewport, after any touch
    // event.
    view->dispatchMouse(static_cast<int>(action == GLFW_PRESS ? EventMouse::MouseEventType::MOUSE_DOWN
                                                              : EventMouse::MouseEventType::MOUSE_UP),
                        button);
}

void GLViewImpl::onCursorPos(GLFWwindow* window, double x, double y) {
    GLViewImpl* view = view_of(window);
    if (!view) return;
    // Stored before anything is dispatched, because dispatchMouse and later button and scroll
    // events read the position from here.
    view->_cursorX = x;
    view->_cursorY = y;
    if (view->_touching) {
        const Vec2 point = view->windowToFrame(x, y);
        const intptr_t id = 0;
        view->handleTouchesMove(1, &id, &point.x, &point.y);
    }
    view->dispatchMouse(static_cast<int>(EventMouse::MouseEventType::MOUSE_MOVE),
                        static_cast<int>(EventMouse::MouseButton::BUTTON_UNSET));
}

void GLViewImpl::onScroll(GLFWwindow* window, double x, double y) {
    GLViewImpl* view = view_of(window);
    if (!view) return;
    const Vec2 gl = Director::getInstance()->convertToGL(view->frameToDesign(view->windowToFrame(view->_cursorX,
                                                                                                  view->_cursorY)));
    EventMouse event(EventMouse::MouseEventType::MOUSE_SCROLL);
    event.setCursorPosition(gl.x, gl.y);
    // The vertical offset changes sign: GLFW's +1 for scrolling up reaches listeners as -1.
    event.setScrollData(static_cast<float>(x), static_cast<float>(-y));
    dispatcher()->dispatchEvent(&event);
}

void GLViewImpl::onKey(GLFWwindow* window, int key, int scancode, int action, int mods) {
    if (!view_of(window)) return;
    // Key repeats count as pressed, so a held key sends several pressed events before its single
    // release.
    EventKeyboard event(key_code_for(key), action != GLFW_RELEASE);
    dispatcher()->dispatchEvent(&event);
}

void GLViewImpl::onClose(GLFWwindow* window) {
    if (!g_observer) return;
    // GLFW has already set the close flag when it calls this. It is cleared before the observer is
    // told, so the observer can set it again to let the window close; with no observer the flag
    // stays set.
    glfwSetWindowShouldClose(window, GLFW_FALSE);
    g_observer->windowCloseRequested(window);
}

void GLViewImpl::onDrop(GLFWwindow* window, int count, const char** paths) {
    if (!g_observer || count <= 0) return;
    // GLFW's path strings last only for the duration of the callback, so they are copied.
    g_observer->filesDropped(window, std::vector<std::string>(paths, paths + count));
}

void GLViewImpl::onIconify(GLFWwindow* window, int iconified) {
    Application* application = Application::getInstance();
    if (!view_of(window) || !application) return;
    if (iconified)
        application->pausedToBackground();
    else
        application->resumedToForeground();
}

}  // namespace engine
