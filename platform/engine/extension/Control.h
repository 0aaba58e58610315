#pragma once

#include "engine/core/Layer.h"

namespace engine {

class Touch;

namespace extension {

// Base of the extension controls (buttons, sliders, ...): a state and the
// control events it sends. Each sendActionsForControlEvents call sends one
// CONTROL_EVENT with the whole mask to the script engine.
class Control : public Layer {
public:
    enum class EventType {
        TOUCH_DOWN = 1 << 0,
        DRAG_INSIDE = 1 << 1,
        DRAG_OUTSIDE = 1 << 2,
        DRAG_ENTER = 1 << 3,
        DRAG_EXIT = 1 << 4,
        TOUCH_UP_INSIDE = 1 << 5,
        TOUCH_UP_OUTSIDE = 1 << 6,
        TOUCH_CANCEL = 1 << 7,
        VALUE_CHANGED = 1 << 8,
    };
    enum class State { NORMAL = 1 << 0, HIGH_LIGHTED = 1 << 1, DISABLED = 1 << 2, SELECTED = 1 << 3 };

    static Control* create();
    bool init() override;

    virtual void sendActionsForControlEvents(EventType controlEvents);
    // The same for a raw mask of event bits.
    void sendActionsForControlEvents(int mask);

    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return _enabled; }
    virtual void setSelected(bool selected);
    virtual bool isSelected() const { return _selected; }
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted() const { return _highlighted; }
    State getState() const { return _state; }
    // Whether the touch lies inside the control's bounding box.
    virtual bool isTouchInside(Touch* touch) const;

protected:
    void updateState();

    bool _enabled = true;
    bool _selected = false;
    bool _highlighted = false;
    State _state = State::NORMAL;
};

}  // namespace extension
}  // namespace engine
