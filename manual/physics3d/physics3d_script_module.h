#pragma once

struct lua_State;

// The 3D physics classes; 1.
int register_physics3d_script_module(lua_State* L);
