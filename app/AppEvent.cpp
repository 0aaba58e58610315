/*
 * Hands the name to the base and keeps the kind.
 */
#include "app/AppEvent.h"

AppEvent::AppEvent(const std::string& eventName, int kind) : engine::EventCustom(eventName), _eventName(eventName) {
    setKind(kind);
}
