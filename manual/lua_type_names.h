#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <tolua++.h>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "manual/tolua_fix.h"
#include "manual/type_name_map.h"

// Lua type name ("cc.Sprite") by the native run-time type name of a class.
extern TypeNameMap lua_type_by_cpp_type;
// Lua type name by the class name tolua++ knows it under ("Sprite"); read by the old-name cast.
extern TypeNameMap lua_type_by_class_name;

// Counts class declarations: declaring a class again may give it another box table.
extern std::uint64_t lua_class_declaration_count;

// Declares a class to tolua++ in the module table on the top of the stack.
// `cppTypeName` is typeid(Class).name(); with `record` off the class stays out of both maps.
void declare_lua_class(lua_State* L, const char* className, const char* luaType, const char* baseLuaType,
                       const char* cppTypeName, bool record, lua_CFunction collector = nullptr);

// The registered Lua type name of the dynamic type of `object`, else `fallback`; null for null.
template <class T>
const char* lua_type_name_of(const T* object, const char* fallback) {
    if (!object) return nullptr;
    const std::string* found;
    if constexpr (std::is_polymorphic_v<T>)
        found = lua_type_by_cpp_type.lookup(typeid(*object));
    else
        found = lua_type_by_cpp_type.lookup(typeid(T));
    return found ? found->c_str() : fallback;
}

bool is_usertype_arg(lua_State* L, int index, const char* type, int allowAbsent);

template <class T>
void push_object(lua_State* L, const char* type, T* object) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    if constexpr (std::is_base_of_v<engine::Ref, T>) {
        engine::Ref* ref = object;
        toluafix_push_object(L, static_cast<int>(ref->_ID), &ref->_luaID, ref, type);
    } else {
        tolua_pushusertype(L, const_cast<std::remove_const_t<T>*>(object), lua_type_name_of(object, type));
    }
}

// The native pointer behind a user datum: engine objects are boxed by their Ref part.
template <class T>
T* object_from_box(void* box) {
    if constexpr (std::is_base_of_v<engine::Ref, T>)
        return static_cast<T*>(static_cast<engine::Ref*>(box));
    else
        return static_cast<T*>(box);
}

template <class T>
bool read_object(lua_State* L, int index, const char* type, T** out, const char* = "") {
    if (!L || index > lua_gettop(L)) return false;
    if (!is_usertype_arg(L, index, type, 0)) return false;
    *out = object_from_box<T>(tolua_tousertype(L, index, nullptr));
    return true;
}

// Pushes the recorded elements only, at dense indices from 1.
template <class Element, class Store>
void push_recorded_objects(lua_State* L, const Store& store) {
    lua_createtable(L, 0, 0);
    int next = 1;
    for (const auto& entry : store) {
        Element* element;
        if constexpr (std::is_pointer_v<std::decay_t<decltype(entry)>>)
            element = entry;
        else
            element = entry.second;
        if (!element) continue;
        const std::string* found = lua_type_by_cpp_type.lookup(typeid(*element));
        if (!found) continue;
        if constexpr (std::is_pointer_v<std::decay_t<decltype(entry)>>)
            lua_pushnumber(L, next++);
        else
            lua_pushstring(L, entry.first.c_str());
        engine::Ref* ref = element;
        toluafix_push_object(L, static_cast<int>(ref->_ID), &ref->_luaID, ref, found->c_str());
        lua_rawset(L, -3);
    }
}

template <class T>
void push_object_vector(lua_State* L, const engine::Vector<T*>& objects) {
    if (!L) return;
    push_recorded_objects<T>(L, objects);
}

template <class T>
void push_object_map(lua_State* L, const engine::Map<std::string, T*>& objects) {
    if (!L) return;
    push_recorded_objects<T>(L, objects);
}

// The live objects of `type` (or a class derived from it) in a list, in
// order; anything else (another value, another class's user datum, a dead
// object) is skipped, so a list never yields an object of the wrong class.
template <class Element>
void append_if_object(lua_State* L, int index, const char* type, engine::Vector<Element*>* out) {
    if (!is_usertype_arg(L, index, type, 0)) return;
    if (Element* object = object_from_box<Element>(tolua_tousertype(L, index, nullptr))) out->pushBack(object);
}

// Elements 1 to the table's length, read raw; false only for a value that is no table.
template <class Element>
bool read_object_vector(lua_State* L, int index, const char* type, engine::Vector<Element*>* out,
                        const char* = "") {
    if (!L || !out) return false;
    tolua_Error err;
    if (!tolua_istable(L, index, 0, &err)) return false;
    const int count = static_cast<int>(lua_objlen(L, index));
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, index, i);
        append_if_object(L, lua_gettop(L), type, out);
        lua_pop(L, 1);
    }
    return true;
}

// The arguments from position 2 on; false only for a null state or no arguments.
template <class Element>
bool read_args_as_object_vector(lua_State* L, int count, const char* type, engine::Vector<Element*>* out) {
    if (!L || count <= 0) return false;
    for (int i = 0; i < count; ++i) append_if_object(L, i + 2, type, out);
    return true;
}
