#pragma once

#include <cstdint>
#include <typeinfo>

#include <lua.hpp>

// The user datum of an object pushed through the rooted push, shared by the
// value root that makes it and the object registry that caches it.
namespace tolua_fix_detail {

// tolua++ reads only the first field; the rest lets a later push of the same
// object under the same class skip the registry tables. While `key` is not 0 the
// datum is cached: the registry holds it under the integer key -key (no other
// code uses negative integer keys there, so any value found under one is a box),
// `key` itself is a registry reference (luaL_ref) that keeps the number taken in
// this state, the datum is the object's entry in "tolua_value_root", and the
// object's _scriptDatumKey is `key` unless another state cached the object since.
struct RootedBox {
    void* object;
    const void* kind;  // &g_rootedBoxKind: tells these boxes from other user data
    int key;
    // What the push that cached the box saw: the class metatable; the object's
    // dynamic type when the type map named that class for it, with the map's
    // generation, else the class name (interned by the state); the generation of
    // the class declarations. The cached push trusts the metatable without reading
    // it: every way a datum's metatable changes (the rooted push, tolua.cast,
    // debug.setmetatable, native casts through toluafix_check_metatable) checks
    // it against this record and forgets the box when they differ.
    const void* metatable;
    const std::type_info* mappedType;
    std::uint64_t typeMapGeneration;
    const char* className;
    std::uint64_t declarations;
};

inline char g_rootedBoxKind;

inline RootedBox* rooted_box(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(RootedBox)) return nullptr;
    auto* box = static_cast<RootedBox*>(lua_touserdata(L, index));
    return box->kind == &g_rootedBoxKind ? box : nullptr;
}

// Takes the box out of the registry's cache and gives its number back. The
// object's _scriptDatumKey is left as it is: the object may be gone, and the
// cached push checks what it finds under the number before it believes it.
inline void forget(lua_State* L, RootedBox* box) {
    if (!box || box->key == 0) return;
    lua_pushnil(L);
    lua_rawseti(L, LUA_REGISTRYINDEX, -box->key);
    luaL_unref(L, LUA_REGISTRYINDEX, box->key);
    box->key = 0;
}

// The datum at `index` may have a new metatable: a cached box whose record no
// longer matches is forgotten, so the next push of its object takes the full road.
inline void check_metatable(lua_State* L, int index) {
    RootedBox* box = rooted_box(L, index);
    if (!box || box->key == 0) return;
    const void* metatable = nullptr;
    if (lua_getmetatable(L, index)) {
        metatable = lua_topointer(L, -1);
        lua_pop(L, 1);
    }
    if (metatable != box->metatable) forget(L, box);
}

// Wraps tolua.cast and debug.setmetatable, once per state, so that what they do
// to a datum's metatable reaches check_metatable. The open step calls it after
// tolua++ and the standard libraries are open.
void watch_metatable_changes(lua_State* L);

// Pushes the box table for objects of the metatable at `mt`: its own field
// "tolua_ubox" when it has one, else the registry's.
inline void push_ubox(lua_State* L, int mt) {
    lua_pushstring(L, "tolua_ubox");
    lua_rawget(L, mt);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, LUA_REGISTRYINDEX);
    }
}

// What the rooted push left on the top when it ended with the root step: the
// datum's box (null for a datum that is not one of these) and its metatable.
struct Rooted {
    RootedBox* box;
    const void* metatable;
};

// tolua_push_usertype_rooted, telling what it rooted.
Rooted push_usertype_rooted(lua_State* L, void* value, const char* type, int addToRoot);

}  // namespace tolua_fix_detail
