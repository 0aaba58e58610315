#pragma once

struct lua_State;

// The hand-written functions of the extension classes, one registration per class.
void register_control_extensions(lua_State* L);
void register_assets_manager_extensions(lua_State* L);
void register_scroll_view_extensions(lua_State* L);
void register_table_view_extensions(lua_State* L);
void register_assets_manager_ex_listener_extensions(lua_State* L);
void register_particle_system_3d_extensions(lua_State* L);
void register_particle_pool_extensions(lua_State* L);
