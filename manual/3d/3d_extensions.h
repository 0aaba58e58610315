#pragma once

struct lua_State;

// The hand-written functions of the 3D classes, one registration per class.
void register_sprite3d_extensions(lua_State* L);
void register_terrain_extensions(lua_State* L);
void register_bundle3d_extensions(lua_State* L);
