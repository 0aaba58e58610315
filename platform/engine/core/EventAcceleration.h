/*
 * Carries its own copy of an acceleration reading; listeners get a pointer into the event, valid
 * while the event lives.
 */
#pragma once

#include "engine/base/Types.h"
#include "engine/core/Event.h"

namespace engine {

class EventAcceleration : public Event {
public:
    explicit EventAcceleration(const Acceleration& acceleration)
        : Event(Type::ACCELERATION), _acceleration(acceleration) {}

    Acceleration* getAcceleration() { return &_acceleration; }

private:
    Acceleration _acceleration;
};

}  // namespace engine
