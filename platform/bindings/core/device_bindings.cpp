/*
 * Gives scripts control of the accelerometer's state and interval through static functions, called
 * on cc.Device itself without an object.
 */
#include "engine/platform/Device.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class device_class = declare<Device>("cc.Device", "", {
    function<&Device::setAccelerometerEnabled>("setAccelerometerEnabled"),
    function<&Device::setAccelerometerInterval>("setAccelerometerInterval"),
});

}  // namespace bindings::core
