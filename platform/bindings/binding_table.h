#pragma once

// The declaration tables of the engine's generated bindings. A class is one
// declaration (Lua type, base, members); a member is one line naming the C++
// function or overloads behind it, with the values of trailing arguments a
// call may leave out. Conversions come from the signatures:
//
//   const Class lamp_class = declare<Lamp>("cc.Lamp", "cc.Node", {
//       function<&Lamp::create>("create"),
//       method<overload<void (Lamp::*)(float)>(&Lamp::setGlow),
//              overload<void (Lamp::*)(const Color3B&)>(&Lamp::setGlow)>("setGlow"),
//       method<overload<void (Lamp::*)(Node*)>(&Lamp::follow),
//              overload<void (Lamp::*)(Node*, float)>(&Lamp::follow)>("follow"),
//       method<&Lamp::flicker>("flicker", defaults(0.5f, false)),  // flicker(times[, rate, loud])
//       method<&Lamp_onLit>("onLit"),  // void Lamp_onLit(Lamp*, LuaFunction)
//   });
//
// A module lists its classes (modules.h); the Lua names of the classes of all
// modules are known before any module's members are registered, so a member
// reads objects of a class that a later module registers.

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/bindings/binding_invoke.h"

namespace bindings {

// The value of a trailing argument a call leaves out, as Lua sees it.
struct DefaultValue {
    enum class Kind { Boolean, Number, Text, Nil };
    Kind kind = Kind::Number;
    lua_Number number = 0;
    const char* text = nullptr;

    constexpr DefaultValue() = default;
    constexpr DefaultValue(bool value) : kind(Kind::Boolean), number(value ? 1 : 0) {}
    constexpr DefaultValue(const char* value) : kind(Kind::Text), text(value) {}
    constexpr DefaultValue(std::nullptr_t) : kind(Kind::Nil) {}
    template <class T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>, int> = 0>
    constexpr DefaultValue(T value) : number(static_cast<lua_Number>(value)) {}
};

struct Defaults {
    static constexpr int capacity = 4;
    int count = 0;
    DefaultValue values[capacity];
};

// The values of a member's last parameters, in order, for calls that leave them out.
template <class... V>
constexpr Defaults defaults(V... values) {
    static_assert(sizeof...(V) <= Defaults::capacity, "too many default arguments");
    return {static_cast<int>(sizeof...(V)), {DefaultValue(values)...}};
}

// Picks one function of an overloaded name: overload<void (Node::*)(Node*, int)>(&Node::addChild).
template <class F>
constexpr F overload(F f) {
    return f;
}

struct Member {
    const char* name;
    lua_CFunction entry;
    Defaults defaults;
};

// A method called on an object (self at position 1).
template <auto... F>
Member method(const char* name, Defaults values = {}) {
    return {name, &entry<true, F...>, values};
}

// A function called on the class table ("cc.Node:create()").
template <auto... F>
Member function(const char* name, Defaults values = {}) {
    return {name, &entry<false, F...>, values};
}

struct Class {
    const char* luaType;   // "cc.Node"
    const char* base;      // "cc.Ref"; empty for none
    const char* cppType;   // typeid name, for the type-name maps
    const char** luaName;  // where reads and pushes of the C++ class find luaType
    bool record;           // off keeps the class out of both type-name maps
    std::vector<Member> members;
    lua_CFunction collector = nullptr;  // frees a user datum Lua owns
};

template <class T>
Class declare(const char* luaType, const char* base, std::vector<Member> members, bool record = true) {
    return {luaType, base, typeid(T).name(), &LuaName<T>::value, record, std::move(members)};
}

template <class T>
Owned<T> make_owned() {
    return {new T()};
}

template <class T>
int delete_owned(lua_State* L) {
    delete static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    return 0;
}

// A value class that Lua owns: "new" makes one, which the class's collector deletes.
template <class T>
Class declare_value(const char* luaType, std::vector<Member> members) {
    members.insert(members.begin(), function<&make_owned<T>>("new"));
    Class c = declare<T>(luaType, "", std::move(members));
    c.collector = &delete_owned<T>;
    return c;
}

struct Module {
    const char* module;  // the Lua module ("cc")
    const char* prefix;  // starts the binding names in error texts ("lua_engine")
    std::vector<const Class*> classes;
};

// Declares every class of `module` into the table on the top of the stack,
// which is left in place; returns 1.
int register_module(lua_State* L, const Module& module);

}  // namespace bindings
