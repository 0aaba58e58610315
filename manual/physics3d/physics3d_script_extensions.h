#pragma once

struct lua_State;

// Adds the hand-written functions to the 3D physics class tables; 0 for a null state, else 1.
int register_physics3d_script_extensions(lua_State* L);
