#pragma once

struct lua_State;

// The navigation mesh classes; 1.
int register_navmesh_script_module(lua_State* L);
