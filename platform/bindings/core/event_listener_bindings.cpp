/*
 * Exposes the event listeners to scripts. The calls for enabling a listener and checking that it
 * is available sit in cc.EventListener, which the other tables name as their parent. The touch,
 * keyboard and mouse listeners add a static create, and a script then hands the new listener to
 * the event dispatcher.
 */
#include "engine/core/EventListener.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class event_listener_class = declare<EventListener>("cc.EventListener", "cc.Ref", {
    method<&EventListener::setEnabled>("setEnabled"),
    method<&EventListener::isEnabled>("isEnabled"),
    method<&EventListener::checkAvailable>("checkAvailable"),
});
// Swallowing touches is offered on this listener alone; the all-at-once table below has no such
// entries.
const Class event_listener_touch_one_by_one_class =
    declare<EventListenerTouchOneByOne>("cc.EventListenerTouchOneByOne", "cc.EventListener", {
        function<&EventListenerTouchOneByOne::create>("create"),
        method<&EventListenerTouchOneByOne::setSwallowTouches>("setSwallowTouches"),
        method<&EventListenerTouchOneByOne::isSwallowTouches>("isSwallowTouches"),
    });
const Class event_listener_touch_all_at_once_class =
    declare<EventListenerTouchAllAtOnce>("cc.EventListenerTouchAllAtOnce", "cc.EventListener", {
        function<&EventListenerTouchAllAtOnce::create>("create"),
    });
const Class event_listener_keyboard_class =
    declare<EventListenerKeyboard>("cc.EventListenerKeyboard", "cc.EventListener", {
        function<&EventListenerKeyboard::create>("create"),
    });
const Class event_listener_mouse_class = declare<EventListenerMouse>("cc.EventListenerMouse", "cc.EventListener", {
    function<&EventListenerMouse::create>("create"),
});
// This table and the custom one below add no entries, so objects of these classes answer to the
// calls of cc.EventListener and its parent.
const Class event_listener_acceleration_class =
    declare<EventListenerAcceleration>("cc.EventListenerAcceleration", "cc.EventListener", {});
const Class event_listener_custom_class =
    declare<EventListenerCustom>("cc.EventListenerCustom", "cc.EventListener", {});

}  // namespace bindings::core
