/*
 * Carries one mouse event from the code that raises it to its listeners. The kind is fixed at
 * construction, while the cursor, scroll amounts and button are filled in through setters before
 * the event is sent. No setter checks the kind, so a reader looks at the kind first to know which
 * values matter.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vec2.h"

namespace engine {

class EventMouse : public Event {
public:
    enum class MouseEventType { MOUSE_NONE, MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, MOUSE_SCROLL };
    // Zero is the left button, so "no button" needs the value -1; an event keeps it until
    // setMouseButton is called.
    enum class MouseButton { BUTTON_UNSET = -1, BUTTON_LEFT = 0, BUTTON_RIGHT = 1, BUTTON_MIDDLE = 2 };

    explicit EventMouse(MouseEventType mouseEventCode) : Event(Type::MOUSE), _mouseEventType(mouseEventCode) {}

    MouseEventType getMouseEventType() const { return _mouseEventType; }
    void setScrollData(float x, float y) { _scroll.set(x, y); }
    float getScrollX() const { return _scroll.x; }
    float getScrollY() const { return _scroll.y; }
    // The cursor in GL coordinates.
    void setCursorPosition(float x, float y) { _cursor.set(x, y); }
    float getCursorX() const { return _cursor.x; }
    float getCursorY() const { return _cursor.y; }
    Vec2 getLocation() const { return _cursor; }
    void setMouseButton(MouseButton button) { _mouseButton = button; }
    MouseButton getMouseButton() const { return _mouseButton; }

private:
    MouseEventType _mouseEventType;
    MouseButton _mouseButton = MouseButton::BUTTON_UNSET;
    Vec2 _cursor;
    Vec2 _scroll;
};

}  // namespace engine
