/*
 * Lets a test find the player's window by title, measure it, read its pixels and act as its user.
 * All requests go through the one display connection opened by the constructor; if that failed,
 * each method answers with false, 0 or a size of 0. Input and close requests are events sent to
 * the window, and their result says only that they were sent, so a test has to watch for the
 * effect itself.
 */
#include "x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace integration {

namespace {

// Searches depth first from the given window down and returns the first one that has exactly this
// title and is viewable. A window whose title fits but which is not mapped yet is passed over,
// though its children are still searched, so a caller that polls gets it once it shows.
unsigned long find_in_tree(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool match = title == name;
        XFree(name);
        XWindowAttributes attributes;
        if (match && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            return window;
    }
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        // The search goes through the whole tree because a window manager may put the player's
        // window inside a frame of its own.
        for (unsigned int i = 0; i < count && !found; ++i) found = find_in_tree(display, children[i], title);
        if (children) XFree(children);
    }
    return found;
}

// Windows come and go while the tests look at them (a player closing, the next one
// starting): a request about a window that is gone must fail, not end the test
// program, which is what Xlib's own handler does.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

}  // namespace

// The handler applies to the whole process, not just to this connection, and stays installed after
// the session is gone.
X11Session::X11Session() : _display(XOpenDisplay(nullptr)) { XSetErrorHandler(ignore_x_errors); }

X11Session::~X11Session() {
    if (_display) XCloseDisplay(_display);
}

unsigned long X11Session::findWindow(const std::string& title) const {
    if (!_display) return 0;
    return find_in_tree(_display, DefaultRootWindow(_display), title);
}

void X11Session::screenSize(int& width, int& height) const {
    width = _display ? DisplayWidth(_display, DefaultScreen(_display)) : 0;
    height = _display ? DisplayHeight(_display, DefaultScreen(_display)) : 0;
}

unsigned long X11Session::waitForWindow(const std::string& title, double seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The time is checked before the search, so a wait of 0 seconds returns 0 without looking.
    while (std::chrono::steady_clock::now() < deadline) {
        if (unsigned long window = findWindow(title)) return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

bool X11Session::windowPosition(unsigned long window, int& x, int& y) const {
    if (!_display) return false;
    Window child;
    // The window's own corner is translated to root coordinates, as the position in its attributes
    // would be relative to its parent, which may be a frame.
    return XTranslateCoordinates(_display, window, DefaultRootWindow(_display), 0, 0, &x, &y, &child) != 0;
}

bool X11Session::windowSize(unsigned long window, int& width, int& height) const {
    XWindowAttributes attributes;
    // On failure width and height keep the caller's values.
    if (!_display || !XGetWindowAttributes(_display, window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

// The real pointer goes there too: a window that appears or goes over the
// window makes the server report the pointer's place to it.
bool X11Session::dragPointer(unsigned long window, int x, int y) const {
    if (!_display) return false;
    // With None as the source the pointer moves from wherever it is, and x and y count from the
    // window's top left corner.
    XWarpPointer(_display, None, window, 0, 0, 0, 0, x, y);
    XEvent event{};
    event.xmotion.type = MotionNotify;
    event.xmotion.display = _display;
    event.xmotion.window = window;
    event.xmotion.root = DefaultRootWindow(_display);
    event.xmotion.x = x;
    event.xmotion.y = y;
    // The state marks the left button as held, which is what makes this motion a drag to the
    // receiver.
    event.xmotion.state = Button1Mask;
    event.xmotion.same_screen = True;
    const bool sent = XSendEvent(_display, window, True, PointerMotionMask | ButtonMotionMask, &event) != 0;
    // Waits until the server has processed both requests, so a caller's pause between two moves
    // starts after the first has gone out.
    XSync(_display, False);
    return sent;
}

bool X11Session::leftButton(unsigned long window, int x, int y, bool pressed) const {
    if (!_display) return false;
    XWarpPointer(_display, None, window, 0, 0, 0, 0, x, y);
    XEvent event{};
    event.xbutton.type = pressed ? ButtonPress : ButtonRelease;
    event.xbutton.display = _display;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(_display);
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.button = Button1;
    // In X the state tells which buttons were down just before the event: none for the press, the
    // left one for its release.
    event.xbutton.state = pressed ? 0 : Button1Mask;
    event.xbutton.same_screen = True;
    const bool sent =
        XSendEvent(_display, window, True, pressed ? ButtonPressMask : ButtonReleaseMask, &event) != 0;
    XSync(_display, False);
    return sent;
}

bool X11Session::pixel(unsigned long window, int x, int y, Rgb& colour) const {
    if (!_display) return false;
    XImage* image = XGetImage(_display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    // There is no image when the point lies outside the window or the window has gone; the
    // installed handler turns that error into a plain false.
    if (!image) return false;
    const unsigned long value = XGetPixel(image, 0, 0);
    XWindowAttributes attributes;
    XGetWindowAttributes(_display, window, &attributes);
    const Visual* visual = attributes.visual;
    // Shifts the mask down to bit 0 and scales the channel to 0..255. The mask 0xFF00 on 0xFFA000
    // gives shift 8 and 0xA0, so 160; in a 5-bit channel 31 becomes 255 and 16 becomes 131. An
    // empty mask gives 0, which also avoids an endless shift and a division by zero.
    auto channel = [value](unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return mask ? static_cast<int>(((value >> shift) & mask) * 255 / mask) : 0;
    };
    colour = {channel(visual->red_mask), channel(visual->green_mask), channel(visual->blue_mask)};
    XDestroyImage(image);
    return true;
}

bool X11Session::requestClose(unsigned long window) const {
    if (!_display) return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // This asks the client to close the window itself, so the player goes through its normal
    // shutdown and its exit status can be tested; a forced close would break its connection
    // instead.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it has selected.
    const bool sent = XSendEvent(_display, window, False, NoEventMask, &event) != 0;
    XFlush(_display);
    return sent;
}

}  // namespace integration
