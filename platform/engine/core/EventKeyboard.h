/*
 * Describes one key change by its code and whether the key went down or up. Both are fixed at
 * construction, and the pressed flag decides which callback of a keyboard listener runs.
 */
#pragma once

#include "engine/core/Event.h"

namespace engine {

class EventKeyboard : public Event {
public:
    // Key codes as scripts know them; a code outside this list passes
    // through unchanged.
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_PAUSE = 1,
        KEY_SCROLL_LOCK = 2,
        KEY_PRINT = 3,
        KEY_SYSREQ = 4,
        KEY_BREAK = 5,
        KEY_ESCAPE = 6,
        // Shares the value 6 with KEY_ESCAPE, so listeners cannot tell them apart and a switch
        // cannot have a case for both.
        KEY_BACK = KEY_ESCAPE,
        KEY_BACKSPACE = 7,
        KEY_TAB = 8,
        KEY_BACK_TAB = 9,
        KEY_RETURN = 10,
        KEY_CAPS_LOCK = 11,
        KEY_SHIFT = 12,
        KEY_RIGHT_SHIFT = 13,
        KEY_CTRL = 14,
        KEY_RIGHT_CTRL = 15,
        KEY_ALT = 16,
        KEY_RIGHT_ALT = 17,
        KEY_MENU = 18,
    };

    EventKeyboard(KeyCode keyCode, bool isPressed)
        : Event(Type::KEYBOARD), _keyCode(keyCode), _isPressed(isPressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _isPressed; }

private:
    KeyCode _keyCode;
    bool _isPressed;
};

}  // namespace engine
