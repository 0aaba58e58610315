/*
 * Turns Lua stack positions into the object pointers, indexes and flags that the deprecated
 * bindings pass on to the engine.
 */
#include "manual/deprecated/deprecated_reads.h"

#include "manual/lua_type_names.h"

engine::Ref* deprecated_object_at(lua_State* L, int index) {
    return object_from_box<engine::Ref>(tolua_tousertype(L, index, nullptr));
}

ssize_t deprecated_index_at(lua_State* L, int index) {
    const lua_Number number = tolua_tonumber(L, index, 0);
    // Also false for NaN, which names no element either.
    if (!(number > -2147483648.0 && number < 2147483648.0)) return -1;
    // 1.9 becomes 1 and -0.5 becomes 0.
    return static_cast<ssize_t>(number);
}

bool deprecated_flag_at(lua_State* L, int index) { return lua_gettop(L) < index || lua_toboolean(L, index) != 0; }
