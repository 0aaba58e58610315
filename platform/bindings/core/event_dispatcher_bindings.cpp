/*
 * Lets scripts add and remove event listeners, dispatch events and switch the dispatcher on or
 * off.
 */
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

namespace {

// Offers the form that takes the event name alone, so a script cannot pass data along with the
// event. A free function whose first parameter is the object can be bound with method<> like a
// member.
void EventDispatcher_dispatchCustomEvent(EventDispatcher* self, const std::string& eventName) {
    self->dispatchCustomEvent(eventName);
}

}  // namespace

const Class event_dispatcher_class = declare<EventDispatcher>("cc.EventDispatcher", "cc.Ref", {
    method<&EventDispatcher::addEventListenerWithSceneGraphPriority>("addEventListenerWithSceneGraphPriority"),
    method<&EventDispatcher::addEventListenerWithFixedPriority>("addEventListenerWithFixedPriority"),
    method<&EventDispatcher::removeEventListener>("removeEventListener"),
    method<&EventDispatcher::dispatchEvent>("dispatchEvent"),
    method<&EventDispatcher_dispatchCustomEvent>("dispatchCustomEvent"),
    method<&EventDispatcher::isEnabled>("isEnabled"),
    method<&EventDispatcher::setEnabled>("setEnabled"),
});

}  // namespace bindings::core
