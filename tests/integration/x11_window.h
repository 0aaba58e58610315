#pragma once

// What the integration tests see of the player's window through the X server
// of $DISPLAY: finding it by title, its position and pixels, and asking it to
// close as a window manager would.

#include <cstdint>
#include <string>

struct _XDisplay;

namespace integration {

struct Rgb {
    int red, green, blue;
};

class X11Session {
public:
    // Connects to $DISPLAY; connected() is false when there is none.
    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool connected() const { return _display != nullptr; }

    // The first mapped window with this title, 0 when there is none.
    unsigned long findWindow(const std::string& title) const;
    // Waits up to `seconds` for such a window; 0 when none appeared.
    unsigned long waitForWindow(const std::string& title, double seconds) const;

    // The window's top-left corner on the screen.
    bool windowPosition(unsigned long window, int& x, int& y) const;
    bool windowSize(unsigned long window, int& width, int& height) const;
    // The size of the default screen.
    void screenSize(int& width, int& height) const;
    // The colour of the window's pixel at (x, y), from the screen's contents.
    bool pixel(unsigned long window, int x, int y, Rgb& colour) const;

    // Pointer events sent to the window itself, so that no other window
    // over it takes them, with the real pointer moved along: a move to the
    // window point (x, y) with the left button held, and the left button
    // pressed or released there.
    bool dragPointer(unsigned long window, int x, int y) const;
    bool leftButton(unsigned long window, int x, int y, bool pressed) const;

    // Sends the window manager's close request (WM_DELETE_WINDOW).
    bool requestClose(unsigned long window) const;

private:
    _XDisplay* _display;
};

}  // namespace integration
