#pragma once

#include <cstdint>
#include <typeinfo>

#include <lua.hpp>

// The user datum of an object pushed through the rooted push, shared by the
// value root that makes it and the object registry that caches it.
namespace tolua_fix_detail {

// tolua++ reads only the first field; the rest lets a later push of the same
// object under the same class skip the registry tables. While `cachedId` is not
// 0 the registry holds the datum under the integer key -cachedId (no other code
// uses negative integer keys there), and the datum is the object's entry in
// "tolua_value_root".
struct RootedBox {
    void* object;
    const void* kind;  // &g_rootedBoxKind: tells these boxes from other user data
    int cachedId;
    // What the push that cached the box saw: the class metatable; the object's
    // dynamic type when the type map named that class for it, with the map's
    // generation, else the class name (interned by the state); the generation of
    // the class declarations.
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

// Takes the box out of the registry's cache keys.
inline void forget(lua_State* L, RootedBox* box) {
    if (!box || box->cachedId == 0) return;
    lua_pushnil(L);
    lua_rawseti(L, LUA_REGISTRYINDEX, -box->cachedId);
    box->cachedId = 0;
}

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
