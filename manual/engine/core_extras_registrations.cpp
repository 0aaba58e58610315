/*
 * Runs twenty per-class registrations on one Lua state, one after another. register_core_extras
 * does not test the state, so its caller must pass a live one. The same functions are also rows in
 * the table that register_core_script_extensions walks, beside those of further classes.
 */
#include "manual/engine/core_extras_registrations.h"

void register_core_extras(lua_State* L) {
    register_draw_node_extensions(L);
    register_sprite_extensions(L);
    register_layer_color_extensions(L);
    register_layer_multiplex_extensions(L);
    register_particle_system_extensions(L);
    register_file_utils_extensions(L);
    register_user_default_extensions(L);
    register_texture2d_extensions(L);
    register_sprite_batch_node_extensions(L);
    register_action_camera_extensions(L);
    register_grid_action_extensions(L);
    register_motion_streak_extensions(L);
    register_atlas_node_extensions(L);
    register_particle_batch_node_extensions(L);
    register_label_extensions(L);
    register_tmx_tiled_map_extensions(L);
    register_tmx_layer_extensions(L);
    register_properties_extensions(L);
    register_auto_polygon_extensions(L);
    register_polygon_info_extensions(L);
}
