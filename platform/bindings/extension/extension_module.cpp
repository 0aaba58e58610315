#include "platform/bindings/extension/extension_classes.h"
#include "platform/bindings/modules.h"

namespace bindings {

// In registration order: a base before the classes derived from it.
const Module extension_module{"cc", "lua_engine_extension", {
    &extension::scroll_view_class,
    &extension::table_view_cell_class,
    &extension::table_view_class,
    &extension::control_class,
    &extension::assets_manager_class,
    &extension::manifest_class,
    &extension::assets_manager_ex_class,
    &extension::event_assets_manager_ex_class,
    &extension::event_listener_assets_manager_ex_class,
    &extension::particle_system_3d_class,
    &extension::particle_pool_class,
}};

}  // namespace bindings
