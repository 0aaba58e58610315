#pragma once

#include <cstddef>

#include <tolua++.h>

// Small steps shared by the container conversions. All take absolute indices.

inline bool is_lua_table(lua_State* L, int index) {
    tolua_Error err;
    return tolua_istable(L, index, 0, &err) != 0;
}

// Whether the table's element 1 is nil, looked up with __index applying: the
// test that makes a table an array (element 1 present) or a map.
inline bool element_one_is_nil(lua_State* L, int index) {
    lua_pushnumber(L, 1);
    lua_gettable(L, index);
    const bool nil = lua_isnil(L, -1);
    lua_pop(L, 1);
    return nil;
}

// During a lua_next walk (key at -2, value at -1): the key's text, a number
// key written as Lua writes numbers. The text is made from a copy of the key,
// which this pushes and the caller pops, so the walk's own key is never
// converted. Null, with nothing pushed, for a key that is neither.
inline const char* push_key_text(lua_State* L, std::size_t* length) {
    const int type = lua_type(L, -2);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) return nullptr;
    lua_pushvalue(L, -2);
    return lua_tolstring(L, -1, length);
}

// The tables being read on the way down to the current one, innermost first.
// A table met again inside itself is left out instead of being read without
// end, and so is one nested deeper than the Lua stack can grow.
struct TablePath {
    int index;
    const TablePath* parent;
};

// Slots one level of a nested read uses at most: walk key, value, key copy, element 1.
constexpr int kNestedReadSlots = 4;

inline bool can_descend(lua_State* L, int index, const TablePath* path) {
    for (const TablePath* p = path; p; p = p->parent)
        if (lua_rawequal(L, index, p->index)) return false;
    return lua_checkstack(L, kNestedReadSlots) != 0;
}
