#pragma once

struct lua_State;

// The 3D classes: the generated ones, then their hand-written functions; 1.
int register_3d_script_module(lua_State* L);

// The hand-written functions of cc.Sprite3D, cc.Terrain and cc.Bundle3D; 0.
int register_3d_script_extensions(lua_State* L);
