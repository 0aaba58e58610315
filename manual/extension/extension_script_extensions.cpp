/*
 * Runs the registrations of the extension classes one after another and returns 0; a null state
 * returns at once with nothing registered.
 */
#include "manual/extension/extension_script_extensions.h"

#include "manual/extension/extension_bindings.h"

int register_extension_script_extensions(lua_State* L) {
    if (!L) return 0;
    register_control_extensions(L);
    register_assets_manager_extensions(L);
    register_scroll_view_extensions(L);
    register_table_view_extensions(L);
    register_assets_manager_ex_listener_extensions(L);
    register_particle_system_3d_extensions(L);
    register_particle_pool_extensions(L);
    return 0;
}
