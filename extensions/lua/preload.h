#pragma once

struct lua_State;

// package.preload entries of the socket modules and their scripts.
void preload_socket_modules(lua_State* L);
// package.preload entries "zlib", "pack", "lfs" and "lsqlite3".
void preload_extension_modules(lua_State* L);
