#pragma once

struct lua_State;

// Opens the script module "lsqlite3" over SQLite 3 and returns its table.
int luaopen_lsqlite3(lua_State* L);
