/*
 * Keeps three flags and folds them into one state, and passes control events to the script engine.
 * The setters end in updateState, so a subclass that writes a flag directly must call it too.
 */
#include "engine/extension/Control.h"

#include "engine/base/ScriptEventRecords.h"
#include "engine/base/ScriptSupport.h"
#include "engine/core/Touch.h"

namespace engine {
namespace extension {

Control* Control::create() { return createAutoreleased<Control>(); }

bool Control::init() {
    Layer::init();
    _enabled = true;
    _selected = false;
    _highlighted = false;
    updateState();
    return true;
}

void Control::sendActionsForControlEvents(EventType controlEvents) {
    sendActionsForControlEvents(static_cast<int>(controlEvents));
}

void Control::sendActionsForControlEvents(int mask) {
    if (mask == 0) return;
    // A script handler may release the control, so it is held until the event returns.
    retain();
    ControlEventRecord data{this, &mask};
    ScriptEventRecord event{CONTROL_EVENT, &data};
    ScriptEngineManager::sendEvent(&event);
    release();
}

void Control::setEnabled(bool enabled) {
    _enabled = enabled;
    updateState();
}

void Control::setSelected(bool selected) {
    _selected = selected;
    updateState();
}

void Control::setHighlighted(bool highlighted) {
    _highlighted = highlighted;
    updateState();
}

void Control::updateState() {
    // Disabled wins over highlighted, and highlighted over selected: a selected control that is
    // highlighted reports HIGH_LIGHTED and falls back to SELECTED afterwards.
    _state = !_enabled ? State::DISABLED
             : _highlighted ? State::HIGH_LIGHTED
             : _selected    ? State::SELECTED
                            : State::NORMAL;
}

bool Control::isTouchInside(Touch* touch) const {
    // The bounding box is in the parent's space, so the touch is converted there first.
    const Vec2 location = _parent ? _parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return getBoundingBox().containsPoint(location);
}

}  // namespace extension
}  // namespace engine
