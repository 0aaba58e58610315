#pragma once

// The bodies of the (handler) registration and the () clearing that keep one
// kind of handler on self, shared by the classes whose functions do nothing else.

#include "manual/binding_kit.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/tolua_fix.h"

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
    // A value that is no function gets id 0, which leaves self with no handler of the kind.
    engine::ScriptHandlerMgr::getInstance()->setObjectHandler(self, toluafix_store_function(L, 2, 0), function.kind);
    return 0;
}

template <class Self, const SelfHandlerFunction& function>
int clear_self_handler(lua_State*, binding::Checks& check) {
    Self* self = check.self<Self>(function.type, function.name);
    check.count(function.name, 0);
    engine::ScriptHandlerMgr::getInstance()->clearObjectHandler(self, function.kind);
    return 0;
}
