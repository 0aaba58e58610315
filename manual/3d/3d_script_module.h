#pragma once

struct lua_State;

// The 3D classes; 1.
int register_3d_script_module(lua_State* L);
