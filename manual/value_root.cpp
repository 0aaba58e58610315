#include "manual/tolua_fix.h"

#include "manual/registry_tables.h"
#include "manual/rooted_box.h"

// The registry table "tolua_value_root", which keeps the user data of engine
// objects alive for as long as the engine keeps the objects, and the push that
// makes and roots those data.

using tolua_fix_detail::forget;
using tolua_fix_detail::kValueRoot;
using tolua_fix_detail::push_registry_table;
using tolua_fix_detail::push_usertype_rooted;
using tolua_fix_detail::rooted_box;

namespace {

// Pushes the root table and, above it, the entry under `ptr` (nil without a table).
void push_root_entry(lua_State* L, void* ptr) {
    push_registry_table(L, kValueRoot);
    if (lua_istable(L, -1)) {
        lua_pushlightuserdata(L, ptr);
        lua_rawget(L, -2);
    } else {
        lua_pushnil(L);
    }
}

}  // namespace

// A datum that leaves the root stops being a cache entry: a push must root it again.
void tolua_value_root_add(lua_State* L, void* ptr) {
    push_root_entry(L, ptr);
    if (!lua_rawequal(L, -1, -3)) forget(L, rooted_box(L, -1));
    lua_pop(L, 1);
    lua_pushlightuserdata(L, ptr);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

void tolua_value_root_remove(lua_State* L, void* ptr) {
    push_root_entry(L, ptr);
    forget(L, rooted_box(L, -1));
    lua_pop(L, 1);
    lua_pushlightuserdata(L, ptr);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

namespace tolua_fix_detail {

Rooted push_usertype_rooted(lua_State* L, void* value, const char* type, int addToRoot) {
    if (!value) {
        lua_pushnil(L);
        return {};
    }
    luaL_getmetatable(L, type);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        return {};
    }
    const int mt = lua_gettop(L);
    push_ubox(L, mt);
    const int ubox = mt + 1;
    lua_pushlightuserdata(L, value);
    lua_rawget(L, ubox);
    RootedBox* box;
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushlightuserdata(L, value);
        box = static_cast<RootedBox*>(lua_newuserdata(L, sizeof(RootedBox)));
        *box = RootedBox{value, &g_rootedBoxKind, 0, nullptr, nullptr, 0, nullptr, 0};
        lua_pushvalue(L, -1);
        lua_insert(L, -3);  // stack: mt ubox ud key ud
        lua_rawset(L, ubox);
        lua_pushvalue(L, mt);
        lua_setmetatable(L, -2);
        lua_pushvalue(L, LUA_REGISTRYINDEX);
        lua_setfenv(L, -2);
    } else {
        // Known already: keep the more derived of the two classes.
        lua_pushstring(L, "tolua_super");
        lua_rawget(L, LUA_REGISTRYINDEX);
        lua_getmetatable(L, -2);
        lua_rawget(L, -2);
        bool derived = false;
        if (lua_istable(L, -1)) {
            lua_pushstring(L, type);
            lua_rawget(L, -2);
            derived = lua_toboolean(L, -1) == 1;
            lua_pop(L, 1);
        }
        lua_pop(L, 2);
        if (derived) {
            lua_replace(L, mt);
            lua_settop(L, mt);
            return {};
        }
        lua_pushvalue(L, mt);
        lua_setmetatable(L, -2);
        box = rooted_box(L, -1);
        check_metatable(L, -1);
    }
    const Rooted rooted{box, lua_topointer(L, mt)};
    lua_replace(L, mt);
    lua_settop(L, mt);
    if (!addToRoot) return {};
    lua_pushvalue(L, -1);
    tolua_value_root_add(L, value);
    return rooted;
}

}  // namespace tolua_fix_detail

void tolua_push_usertype_rooted(lua_State* L, void* value, const char* type, int addToRoot) {
    push_usertype_rooted(L, value, type, addToRoot);
}

void tolua_push_usertype_and_root(lua_State* L, void* value, const char* type) {
    push_usertype_rooted(L, value, type, 1);
}
