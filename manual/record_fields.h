#pragma once

#include <lua.hpp>

// Steps shared by the record conversions: one field of a table read by key,
// and one field of a table being built.

// Pushes t[key] of the table at the absolute `index` (__index applies).
inline void push_field(lua_State* L, int index, const char* key) {
    lua_pushstring(L, key);
    lua_gettable(L, index);
}

// The setters store t[key] = value into the table on the stack top.
inline void set_number(lua_State* L, const char* key, double value) {
    lua_pushstring(L, key);
    lua_pushnumber(L, value);
    lua_rawset(L, -3);
}

inline void set_boolean(lua_State* L, const char* key, bool value) {
    lua_pushstring(L, key);
    lua_pushboolean(L, value);
    lua_rawset(L, -3);
}

// The text up to its first zero byte.
inline void set_text(lua_State* L, const char* key, const char* text) {
    lua_pushstring(L, key);
    lua_pushstring(L, text);
    lua_rawset(L, -3);
}

template <class Record>
void set_record(lua_State* L, const char* key, void (*push)(lua_State*, const Record&), const Record& value) {
    lua_pushstring(L, key);
    push(L, value);
    lua_rawset(L, -3);
}
