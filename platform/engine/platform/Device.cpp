/*
 * Keeps the process-wide accelerometer settings and passes samples from the host on to the
 * director's event dispatcher while the accelerometer is enabled.
 */
#include "engine/platform/Device.h"

#include "engine/core/Director.h"
#include "engine/core/EventAcceleration.h"
#include "engine/core/EventDispatcher.h"

namespace engine {

namespace {
bool g_accelerometerEnabled = false;
float g_accelerometerInterval = 1.0f / 60;
}  // namespace

void Device::setAccelerometerEnabled(bool enabled) { g_accelerometerEnabled = enabled; }

bool Device::isAccelerometerEnabled() { return g_accelerometerEnabled; }

void Device::setAccelerometerInterval(float interval) { g_accelerometerInterval = interval; }

float Device::getAccelerometerInterval() { return g_accelerometerInterval; }

bool Device::dispatchAcceleration(const Acceleration& acceleration) {
    if (!g_accelerometerEnabled) return false;
    // The event lives on the stack, so listeners must not keep a pointer to it. The true below
    // means it was dispatched, not that a listener handled it.
    EventAcceleration event(acceleration);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    return true;
}

}  // namespace engine
