#include "engine/core/EventDispatcher.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class event_dispatcher_class = declare<EventDispatcher>("cc.EventDispatcher", "cc.Ref", {
    method<&EventDispatcher::isEnabled>("isEnabled"),
    method<&EventDispatcher::setEnabled>("setEnabled"),
    method<&EventDispatcher::addEventListenerWithFixedPriority>("addEventListenerWithFixedPriority"),
    method<&EventDispatcher::removeEventListener>("removeEventListener"),
});

}  // namespace bindings::core
