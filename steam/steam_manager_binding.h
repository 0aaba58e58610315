#pragma once

struct lua_State;

// Declares the class "SteamManager" (no module prefix, no base, no collector)
// with "getUserToken" and "getInstance" into the table on the top of the
// stack and records it in both type-name maps; returns 1.
int register_steam_manager_class(lua_State* L);

// Opens tolua++, registers the class into the table on the top of the stack
// (the global table, at launch) and pops that table; returns 1.
int open_steam_manager_binding(lua_State* L);
