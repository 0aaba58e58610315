/*
 * Exposes a touch to scripts: its id and its current, previous and starting positions. The
 * engine's getID is spelled getId on the script side.
 */
#include "engine/core/Touch.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class touch_class = declare<Touch>("cc.Touch", "cc.Ref", {
    method<&Touch::getID>("getId"),
    method<&Touch::getLocation>("getLocation"),
    method<&Touch::getPreviousLocation>("getPreviousLocation"),
    method<&Touch::getStartLocation>("getStartLocation"),
    method<&Touch::getDelta>("getDelta"),
    method<&Touch::getLocationInView>("getLocationInView"),
});

}  // namespace bindings::core
