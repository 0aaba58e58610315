#pragma once

struct lua_State;

// The engine's generated Lua bindings, one registration per engine module.
// Each declares its classes into the table on the top of the stack and records
// them in both type-name maps.
int register_core_auto_bindings(lua_State* L);
