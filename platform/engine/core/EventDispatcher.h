#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Event;

// Delivers input and custom events to the listeners registered for them.
class EventDispatcher : public Ref {
public:
    EventDispatcher() = default;

    virtual void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

private:
    bool _enabled = true;
};

}  // namespace engine
