#include "manual/tolua_fix.h"

#include "manual/raw_global.h"
#include "manual/rooted_box.h"

// The two functions by which scripts change the metatable of a datum that is
// already there, wrapped so that a cached box learns of it (see RootedBox), and
// the same check for native code that casts.

namespace {

// tolua++'s own cast (upvalue 1) moves the object's datum to the cast's class
// unless it already has that class or a derived one.
int cast_checking_metatable(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    if (lua_gettop(L) > 0) tolua_fix_detail::check_metatable(L, 1);
    return lua_gettop(L);
}

// debug.setmetatable as the debug library has it, errors and result alike.
int set_metatable_checking(lua_State* L) {
    const int type = lua_type(L, 2);
    luaL_argcheck(L, type == LUA_TNIL || type == LUA_TTABLE, 2, "nil or table expected");
    lua_settop(L, 2);
    lua_pushboolean(L, lua_setmetatable(L, 1));
    tolua_fix_detail::check_metatable(L, 1);
    return 1;
}

// Replaces the C function `name` of the table on the top with `wrapper`, which
// gets the old one as its upvalue; anything else under that name stays.
void wrap_field(lua_State* L, const char* name, lua_CFunction wrapper) {
    lua_pushstring(L, name);
    lua_rawget(L, -2);
    if (!lua_iscfunction(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushcclosure(L, wrapper, 1);
    lua_pushstring(L, name);
    lua_insert(L, -2);
    lua_rawset(L, -3);
}

void wrap_global_field(lua_State* L, const char* table, const char* name, lua_CFunction wrapper) {
    push_raw_global(L, table);
    if (lua_istable(L, -1)) wrap_field(L, name, wrapper);
    lua_pop(L, 1);
}

char g_watchedKey;

}  // namespace

namespace tolua_fix_detail {

void watch_metatable_changes(lua_State* L) {
    lua_pushlightuserdata(L, &g_watchedKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool watched = lua_toboolean(L, -1);
    lua_pop(L, 1);
    if (watched) return;
    wrap_global_field(L, "tolua", "cast", cast_checking_metatable);
    wrap_global_field(L, "debug", "setmetatable", set_metatable_checking);
    lua_pushlightuserdata(L, &g_watchedKey);
    lua_pushboolean(L, 1);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace tolua_fix_detail

void toluafix_check_metatable(lua_State* L, int index) { tolua_fix_detail::check_metatable(L, index); }
