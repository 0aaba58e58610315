#pragma once

struct lua_State;

// Declares "cc.ComponentLua" into the module "cc"; runs after the engine's
// core bindings, which declare its base "cc.Component".
int register_component_lua_binding(lua_State* L);
