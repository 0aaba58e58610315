#include "manual/tolua_fix.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <typeinfo>

#include "manual/lua_type_names.h"
#include "manual/registry_tables.h"
#include "manual/rooted_box.h"

// The records of the engine objects Lua knows, by their Lua ids, and the push of
// an object, which takes its cached datum when nothing about its class changed.

using tolua_fix_detail::kPtrMapping;
using tolua_fix_detail::kTypeMapping;
using tolua_fix_detail::push_registry_table;
using tolua_fix_detail::push_ubox;
using tolua_fix_detail::push_usertype_rooted;
using tolua_fix_detail::Rooted;
using tolua_fix_detail::RootedBox;

namespace {

// The datum on the top was just pushed for `object` and rooted under `type`, with
// that class's metatable: the next push of the object under the same class finds
// it under the number the object holds.
void remember_box(lua_State* L, engine::Ref* object, const char* type, Rooted rooted) {
    RootedBox* box = rooted.box;
    if (!box) return;
    box->metatable = rooted.metatable;
    const std::type_info& dynamicType = typeid(*object);
    const std::string* mapped = lua_type_by_cpp_type.lookup(dynamicType);
    if (mapped && *mapped == type) {
        box->mappedType = &dynamicType;
        box->typeMapGeneration = lua_type_by_cpp_type.generation();
        box->className = nullptr;
    } else {
        box->mappedType = nullptr;
        lua_pushstring(L, type);
        box->className = lua_tostring(L, -1);  // kept alive as the key of the class metatable
        lua_pop(L, 1);
    }
    box->declarations = lua_class_declaration_count;
    if (box->key == 0) {
        lua_pushboolean(L, 1);
        box->key = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pushvalue(L, -1);
        lua_rawseti(L, LUA_REGISTRYINDEX, -box->key);
    }
    object->_scriptDatumKey = box->key;
}

// Whether the object would be pushed under the class the box was cached for. The
// type map answers as it did while neither it nor the object's dynamic type changed.
bool box_matches(const RootedBox* box, const engine::Ref* object, const char* typeName) {
    if (box->declarations != lua_class_declaration_count) return false;
    if (box->mappedType)
        return box->mappedType == &typeid(*object) && box->typeMapGeneration == lua_type_by_cpp_type.generation();
    return std::strcmp(lua_type_name_of(object, typeName), box->className) == 0;
}

// A known object whose cached datum still carries the class it resolves to: the
// full push would change nothing and yield that datum, so push it and report true.
// The number the object holds may since have gone to another object's box, or
// belong to another state: only this object's box cached under it counts.
bool push_cached_box(lua_State* L, const engine::Ref* object, const char* typeName) {
    const int key = object->_scriptDatumKey;
    if (key <= 0) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, -key);
    const auto* box = static_cast<const RootedBox*>(lua_touserdata(L, -1));
    if (box && box->key == key && box->object == object && box_matches(box, object, typeName)) return true;
    lua_pop(L, 1);
    return false;
}

// The push of an object whose datum is not cached, or no longer matches its class.
[[gnu::noinline]] int push_object_uncached(lua_State* L, int objectId, int* luaId, engine::Ref* object,
                                           const char* typeName) {
    if (!object || !luaId) {
        lua_pushnil(L);
        return -1;
    }
    const char* type = lua_type_name_of(object, typeName);
    if (*luaId == 0) {
        *luaId = objectId;
        push_registry_table(L, kPtrMapping);
        lua_pushinteger(L, objectId);
        lua_pushlightuserdata(L, object);
        lua_rawset(L, -3);
        lua_pop(L, 1);

        push_registry_table(L, kTypeMapping);
        lua_pushinteger(L, objectId);
        lua_pushstring(L, type);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    remember_box(L, object, type, push_usertype_rooted(L, object, type, 1));
    return 0;
}

}  // namespace

int toluafix_push_object(lua_State* L, int objectId, int* luaId, engine::Ref* object, const char* typeName) {
    if (object && luaId && *luaId != 0 && push_cached_box(L, object, typeName)) return 0;
    return push_object_uncached(L, objectId, luaId, object, typeName);
}

int toluafix_drop_object(lua_State* L, int luaId) {
    if (luaId == 0) return -1;

    push_registry_table(L, kPtrMapping);
    lua_pushinteger(L, luaId);
    lua_rawget(L, -2);
    void* ptr = lua_touserdata(L, -1);
    lua_pop(L, 1);
    if (!ptr) {
        lua_pop(L, 1);
        return -2;
    }
    lua_pushinteger(L, luaId);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    push_registry_table(L, kTypeMapping);
    lua_pushinteger(L, luaId);
    lua_rawget(L, -2);
    if (!lua_isstring(L, -1)) {
        lua_pop(L, 2);
        std::printf("[LUA ERROR] remove CCObject with NULL type, refid: %d, ptr: %p\n", luaId, ptr);
        return -1;
    }
    lua_replace(L, -2);  // stack: type name
    push_registry_table(L, kTypeMapping);
    lua_pushinteger(L, luaId);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    const int typeName = lua_gettop(L);
    lua_pushvalue(L, typeName);
    lua_rawget(L, LUA_REGISTRYINDEX);  // the class metatable; nil for a type never declared
    if (lua_istable(L, -1)) {
        push_ubox(L, typeName + 1);
    } else {
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, LUA_REGISTRYINDEX);
    }
    lua_replace(L, typeName + 1);  // stack: type name, ubox
    const int ubox = typeName + 1;

    tolua_value_root_remove(L, ptr);

    lua_pushlightuserdata(L, ptr);
    lua_rawget(L, ubox);
    if (!lua_isuserdata(L, -1)) {
        lua_settop(L, typeName - 1);
        return -3;
    }
    lua_pushvalue(L, LUA_REGISTRYINDEX);
    lua_setfenv(L, -2);
    void** box = static_cast<void**>(lua_touserdata(L, -1));
    if (*box == nullptr) {
        std::printf("[LUA ERROR] remove CCObject with NULL userdata, refid: %d, ptr: %p, type: %s\n", luaId, ptr,
                    lua_tostring(L, typeName));
        lua_settop(L, typeName - 1);
        return -1;
    }
    *box = nullptr;
    lua_pushlightuserdata(L, ptr);
    lua_pushnil(L);
    lua_rawset(L, ubox);
    lua_settop(L, typeName - 1);
    return 0;
}
