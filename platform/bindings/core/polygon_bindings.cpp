#include "engine/core/PolygonInfo.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class polygon_info_class = declare<PolygonInfo>("cc.PolygonInfo", "", {});

}  // namespace bindings::core
