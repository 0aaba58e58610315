#pragma once

// The declaration tables of the engine's generated bindings. A module lists its
// classes; a class is one declaration (Lua type, base, members), a member is one
// line naming the C++ function or overloads behind it:
//
//   module.add<engine::Sprite>("cc.Sprite", "cc.Node", {
//       function<&engine::Sprite::create>("create"),
//       method<&engine::Sprite::isFlippedX>("isFlippedX"),
//   });

#include <deque>
#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/bindings/binding_invoke.h"

namespace bindings {

struct Member {
    const char* name;
    lua_CFunction entry;
};

// A method called on an object (self at position 1).
template <auto... F>
Member method(const char* name) {
    return {name, &entry<true, F...>};
}

// A function called on the class table ("cc.Node:create()").
template <auto... F>
Member function(const char* name) {
    return {name, &entry<false, F...>};
}

class Module {
public:
    // `module` is the Lua module ("cc"); `prefix` starts the binding names in error texts ("lua_engine").
    Module(const char* module, const char* prefix) : _module(module), _prefix(prefix) {}

    // `record` off keeps the class out of both type-name maps.
    template <class T>
    Module& add(const char* luaType, const char* base, std::initializer_list<Member> members, bool record = true) {
        Class& c = addClass(luaType, base, typeid(T).name(), members, record);
        LuaName<T>::value = c.luaType.c_str();
        return *this;
    }

    // Declares every class into the table on the top of the stack, which is left in place.
    void registerInto(lua_State* L) const;

private:
    struct Class {
        std::string className;
        std::string luaType;
        std::string base;
        std::string cppType;
        bool record;
        std::vector<Member> members;
        std::deque<FunctionInfo> infos;
    };

    Class& addClass(const char* luaType, const char* base, const char* cppType, std::initializer_list<Member> members,
                    bool record);

    std::string _module;
    std::string _prefix;
    std::deque<Class> _classes;
};

}  // namespace bindings
