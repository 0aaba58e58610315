#pragma once

#include "engine/base/Types.h"

namespace engine {

// The device's sensors. This desktop has no accelerometer of its own:
// samples come from the host through dispatchAcceleration.
class Device {
public:
    static void setAccelerometerEnabled(bool enabled);
    static bool isAccelerometerEnabled();
    // Seconds between samples.
    static void setAccelerometerInterval(float interval);
    static float getAccelerometerInterval();

    // Sends the sample as an acceleration event through the director's
    // event dispatcher while the accelerometer is enabled; answers whether it
    // was sent.
    static bool dispatchAcceleration(const Acceleration& acceleration);
};

}  // namespace engine
