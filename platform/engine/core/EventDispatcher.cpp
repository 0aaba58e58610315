#include "engine/core/EventDispatcher.h"

#include "engine/core/Event.h"

namespace engine {

void EventDispatcher::dispatchEvent(Event* event) {}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

}  // namespace engine
