#pragma once

struct lua_State;

// Adds string.pack and string.unpack to the global table "string"; returns no value.
int open_pack_module(lua_State* L);
