/*
 * Gathers the two skeleton class tables into one module, base before derived class.
 */
#include "platform/bindings/modules.h"
#include "platform/bindings/spine/spine_classes.h"

namespace bindings {

const Module spine_module{"sp", "lua_engine_spine", {
    &spine_classes::skeleton_renderer_class,
    &spine_classes::skeleton_animation_class,
}};

}  // namespace bindings
