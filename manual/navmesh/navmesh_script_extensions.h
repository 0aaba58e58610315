#pragma once

struct lua_State;

// Adds move to cc.NavMeshAgent; 0 for a null state, else 1.
int register_navmesh_script_extensions(lua_State* L);
