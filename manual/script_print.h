#pragma once

struct lua_State;

// Joins the call's arguments with tabs, each through the global "tostring";
// leaves the text on the top of the stack.
void join_print_arguments(lua_State* L);
// The global "print": script output through it is dropped.
int script_print(lua_State* L);
// The global "release_print": logs "[LUA-print] <text>".
int script_release_print(lua_State* L);
