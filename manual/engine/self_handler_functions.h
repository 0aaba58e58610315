#pragma once

// The bodies of the (handler) registration and the () clearing that keep one
// kind of handler on self, shared by the classes whose functions do nothing else.

#include "manual/binding_kit.h"
#include "manual/engine/script_handler_registration.h"

// A function's row: self's Lua type, the function's name in the self and count
// checks, and the kind of handler it keeps.
struct SelfHandlerFunction {
    const char* type;
    const char* name;
    engine::ScriptHandlerMgr::HandlerType kind;
};

template <class Self, const SelfHandlerFunction& function>
int register_self_handler(lua_State* L, binding::Checks& check) {
    Self* self = check.self<Self>(function.type, function.name);
    check.count(function.name, 1);
    register_script_handler(L, 2, self, function.kind);
    return 0;
}

template <class Self, const SelfHandlerFunction& function>
int clear_self_handler(lua_State*, binding::Checks& check) {
    Self* self = check.self<Self>(function.type, function.name);
    check.count(function.name, 0);
    engine::ScriptHandlerMgr::getInstance()->clearObjectHandler(self, function.kind);
    return 0;
}
