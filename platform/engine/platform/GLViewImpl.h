#pragma once

#include <string>
#include <vector>

#include "engine/platform/GLView.h"

struct GLFWwindow;

namespace engine {

// The windowed view: a GLFW window with a GL context (GLEW initialised) that
// is current on the thread that made it. The frame is the view's size in
// pixels; the window's client area is the frame times the zoom factor.
// Mouse input becomes touches (the left button, id 0) and mouse events, key
// input becomes key events, all through the director's event dispatcher.
class GLViewImpl : public GLView {
public:
    // Opens a window titled `viewName` for a frame of `rect`'s size, with the
    // context attributes of GLView::getGLContextAttrs. Null when no window or
    // context can be made (no display, attributes the display cannot give).
    static GLViewImpl* createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.0f,
                                      bool resizable = false);

    bool isOpenGLReady() override { return _window != nullptr; }
    // Asks the window to close: the main loop ends at its next check.
    void end() override;
    void swapBuffers() override;
    void clearFrame(const Color4F& color) override;
    // Reads the back buffer, the whole framebuffer.
    bool readFramePixels(std::vector<unsigned char>* rgba, int* width, int* height) override;
    void pollEvents() override;
    bool windowShouldClose() override;

    void setFrameZoomFactor(float zoomFactor) override;
    float getFrameZoomFactor() const override { return _frameZoomFactor; }
    void setFrameSize(float width, float height) override;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy) override;

    // The native window, for the host platform's window layer.
    GLFWwindow* getWindow() const { return _window; }

    // What the host platform's window layer hears of the windows.
    class WindowObserver {
    public:
        virtual ~WindowObserver() = default;
        // The user asked to close the window. With an observer installed the
        // window stays open until someone asks it to close
        // (glfwSetWindowShouldClose, end()); without one it closes.
        virtual void windowCloseRequested(GLFWwindow* window) = 0;
        // Files were dropped on the window: their paths in UTF-8.
        virtual void filesDropped(GLFWwindow* window, const std::vector<std::string>& paths) = 0;
        // The window is about to be destroyed with its view.
        virtual void windowDestroying(GLFWwindow* window) = 0;
    };
    // One observer for all windows; null removes it.
    static void setWindowObserver(WindowObserver* observer);

protected:
    GLViewImpl() = default;
    ~GLViewImpl() override;

private:
    bool initWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor, bool resizable);
    // Sizes the window to frame × zoom, the zoom fitted to the largest window size, and the GL
    // viewport to the design viewport.
    void applyWindowSize();
    void applyViewport();
    // A window point (screen pixels, origin top left) in frame pixels.
    Vec2 windowToFrame(double x, double y) const;

    static void onMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void onCursorPos(GLFWwindow* window, double x, double y);
    static void onScroll(GLFWwindow* window, double x, double y);
    static void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void onClose(GLFWwindow* window);
    static void onDrop(GLFWwindow* window, int count, const char** paths);
    static void onIconify(GLFWwindow* window, int iconified);

    void dispatchMouse(int type, int button);

    GLFWwindow* _window = nullptr;
    // The zoom asked for, and the one the window has: lower when the asked one would make the
    // window larger than the display or GL allow.
    float _requestedZoom = 1.0f;
    float _frameZoomFactor = 1.0f;
    double _cursorX = 0.0;
    double _cursorY = 0.0;
    bool _touching = false;
};

}  // namespace engine
