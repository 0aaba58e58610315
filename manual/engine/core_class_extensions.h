#pragma once

struct lua_State;

// The per-class registrations of module "cc", one per class table: each adds
// that class's hand-written functions with raw sets, and adds nothing when the
// class table is missing. register_core_script_extensions runs them in order.

void register_node_extensions(lua_State* L);
void register_scene_extensions(lua_State* L);

// layer_script_extensions.cpp
void register_layer_extensions(lua_State* L);

// menu_script_extensions.cpp
void register_menu_item_extensions(lua_State* L);
void register_menu_item_image_extensions(lua_State* L);
void register_menu_item_label_extensions(lua_State* L);
void register_menu_item_font_extensions(lua_State* L);
void register_menu_item_sprite_extensions(lua_State* L);
void register_menu_item_toggle_extensions(lua_State* L);
void register_menu_extensions(lua_State* L);

void register_scheduler_extensions(lua_State* L);

// action_list_extensions.cpp and call_func_extensions.cpp
void register_sequence_extensions(lua_State* L);
void register_call_func_extensions(lua_State* L);
void register_spawn_extensions(lua_State* L);
void register_cardinal_spline_by_extensions(lua_State* L);
void register_catmull_rom_by_extensions(lua_State* L);
void register_catmull_rom_to_extensions(lua_State* L);
void register_bezier_by_extensions(lua_State* L);
void register_bezier_to_extensions(lua_State* L);

// listener_script_extensions.cpp
void register_event_listener_keyboard_extensions(lua_State* L);
void register_event_listener_touch_one_by_one_extensions(lua_State* L);
void register_event_listener_touch_all_at_once_extensions(lua_State* L);
void register_event_listener_mouse_extensions(lua_State* L);
void register_event_listener_custom_extensions(lua_State* L);
void register_event_listener_acceleration_extensions(lua_State* L);
