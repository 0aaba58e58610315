#pragma once

#include <lua.hpp>

// Pushes a global without running its table's metamethods. Native code reads
// globals outside any protected call, where a raising __index (a strict-globals
// module, say) would abort the process.
inline void push_raw_global(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
}
