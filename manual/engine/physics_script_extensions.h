#pragma once

struct lua_State;

// The hand-written methods of the physics classes, each added only when its class table exists; 0.
int register_physics_script_extensions(lua_State* L);
