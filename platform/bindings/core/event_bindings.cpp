/*
 * Exposes the engine's events to scripts, so that a listener can inspect the event it is handed.
 * What all kinds share, such as the type, the current target and stopping propagation, sits in
 * cc.Event; the other tables name it as parent and add just the data of their own kind.
 */
#include "engine/core/Event.h"
#include "engine/core/EventAcceleration.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventMouse.h"
#include "engine/core/EventTouch.h"
#include "engine/core/Node.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class event_class = declare<Event>("cc.Event", "cc.Ref", {
    method<&Event::getType>("getType"),
    method<&Event::stopPropagation>("stopPropagation"),
    method<&Event::isStopped>("isStopped"),
    method<&Event::getCurrentTarget>("getCurrentTarget"),
});
const Class event_custom_class = declare<EventCustom>("cc.EventCustom", "cc.Event", {
    method<&EventCustom::getEventName>("getEventName"),
});
const Class event_touch_class = declare<EventTouch>("cc.EventTouch", "cc.Event", {
    method<&EventTouch::getEventCode>("getEventCode"),
});
// The empty list still gives the class its script name and its parent; the calls scripts can make
// on it are those of cc.Event and cc.Ref.
const Class event_keyboard_class = declare<EventKeyboard>("cc.EventKeyboard", "cc.Event", {});
const Class event_acceleration_class = declare<EventAcceleration>("cc.EventAcceleration", "cc.Event", {});
const Class event_mouse_class = declare<EventMouse>("cc.EventMouse", "cc.Event", {
    method<&EventMouse::getCursorX>("getCursorX"),
    method<&EventMouse::getCursorY>("getCursorY"),
    method<&EventMouse::getScrollX>("getScrollX"),
    method<&EventMouse::getScrollY>("getScrollY"),
    method<&EventMouse::getMouseButton>("getMouseButton"),
});

}  // namespace bindings::core
