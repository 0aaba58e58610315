#pragma once

struct lua_State;

// The per-class additions to the classes of module "cc" that draw, blend,
// read files and settings, make sprites and polygons, read tile maps and make
// labels. Each adds its functions to its class table, and a class whose table
// is missing gets nothing.
void register_draw_node_extensions(lua_State* L);
void register_sprite_extensions(lua_State* L);
void register_layer_color_extensions(lua_State* L);
void register_layer_multiplex_extensions(lua_State* L);
void register_particle_system_extensions(lua_State* L);
void register_file_utils_extensions(lua_State* L);
void register_user_default_extensions(lua_State* L);
void register_gl_program_extensions(lua_State* L);
void register_texture2d_extensions(lua_State* L);
void register_sprite_batch_node_extensions(lua_State* L);
void register_action_camera_extensions(lua_State* L);
void register_grid_action_extensions(lua_State* L);
void register_motion_streak_extensions(lua_State* L);
void register_atlas_node_extensions(lua_State* L);
void register_particle_batch_node_extensions(lua_State* L);
void register_label_extensions(lua_State* L);
void register_tmx_tiled_map_extensions(lua_State* L);
void register_tmx_layer_extensions(lua_State* L);
void register_properties_extensions(lua_State* L);
void register_auto_polygon_extensions(lua_State* L);
void register_polygon_info_extensions(lua_State* L);

// "ccexp.TMXLayer", after the experimental module's generated bindings.
void register_experimental_tmx_layer_extensions(lua_State* L);
