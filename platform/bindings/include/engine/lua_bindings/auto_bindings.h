#pragma once

struct lua_State;

// The engine's generated Lua bindings, one registration per engine module.
// Each declares its classes into the table on the top of the stack and records
// them in both type-name maps.
int register_core_auto_bindings(lua_State* L);
int register_experimental_auto_bindings(lua_State* L);
int register_physics_auto_bindings(lua_State* L);
int register_simple_audio_auto_bindings(lua_State* L);
int register_ccb_auto_bindings(lua_State* L);
int register_studio_auto_bindings(lua_State* L);
int register_csloader_auto_bindings(lua_State* L);
int register_ui_auto_bindings(lua_State* L);
int register_extension_auto_bindings(lua_State* L);
int register_spine_auto_bindings(lua_State* L);
int register_3d_auto_bindings(lua_State* L);
int register_audio_engine_auto_bindings(lua_State* L);
int register_physics3d_auto_bindings(lua_State* L);
int register_navmesh_auto_bindings(lua_State* L);
