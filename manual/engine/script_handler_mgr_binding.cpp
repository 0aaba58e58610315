// The Lua class "ScriptHandlerMgr": scripts register and remove handlers of
// engine objects by kind number. Written in the type-tested style.
#include <tolua++.h>

#include "manual/binding_kit.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/scalar_conversions.h"
#include "manual/tolua_fix.h"

using binding::bound;
using binding::Checks;
using binding::is_class;
using binding::is_function;
using binding::is_number;
using binding::is_object;
using engine::ScriptHandlerMgr;

namespace {

// The kind number cut toward zero; a number beyond the int range cannot name a kind.
ScriptHandlerMgr::HandlerType kind_at(lua_State* L, int index) {
    return static_cast<ScriptHandlerMgr::HandlerType>(truncate_to_int32(tolua_tonumber(L, index, 0)));
}

// The manager behind self. The class keeps the null texts it was first written
// with, which are not the usual self-test texts.
ScriptHandlerMgr* manager_at(lua_State* L, const Checks& check, const char* nullText) {
    auto* manager = static_cast<ScriptHandlerMgr*>(tolua_tousertype(L, 1, nullptr));
    if (!manager) check.fail(nullText);
    return manager;
}

int getInstance(lua_State* L, Checks& check) {
    check.types("getInstance", {is_class("ScriptHandlerMgr")});
    tolua_pushusertype(L, ScriptHandlerMgr::getInstance(), "ScriptHandlerMgr");
    return 1;
}

int registerScriptHandler(lua_State* L, Checks& check) {
    check.types("registerScriptHandler",
                {is_object("ScriptHandlerMgr"), is_object("cc.Ref"), is_function(), is_number()});
    ScriptHandlerMgr* manager = manager_at(
        L, check, "invalid 'scriptHanlderMgr' in function 'tolua_Engine_ScriptHandlerMgr_registerScriptHandler00'\n");
    // An object that is gone (or nil) can hold no handler: the function is not
    // stored, or nothing would ever release it.
    if (void* object = tolua_tousertype(L, 2, nullptr))
        manager->setObjectHandler(object, toluafix_store_function(L, 3, 0), kind_at(L, 4));
    return 1;
}

int unregisterScriptHandler(lua_State* L, Checks& check) {
    check.types("unregisterScriptHandler", {is_object("ScriptHandlerMgr"), is_object("cc.Ref"), is_number()});
    ScriptHandlerMgr* manager = manager_at(
        L, check, "invalid 'scriptHanlderMgr' in function 'tolua_Engine_ScriptHandlerMgr_unregisterScriptHandler00'\n");
    manager->clearObjectHandler(tolua_tousertype(L, 2, nullptr), kind_at(L, 3));
    return 1;
}

int removeObjectAllHandlers(lua_State* L, Checks& check) {
    check.types("removeObjectAllHandlers", {is_object("ScriptHandlerMgr"), is_object("cc.Ref")});
    ScriptHandlerMgr* manager = manager_at(
        L, check, "invalid 'scriptHanlderMgr' in function 'tolua_Engine_ScriptHandlerMgr_removeObjectAllHandlers00'\n");
    manager->clearObjectHandlers(tolua_tousertype(L, 2, nullptr));
    return 1;
}

}  // namespace

int register_script_handler_mgr_binding(lua_State* L) {
    toluafix_open(L);
    tolua_usertype(L, "ScheduleHandlerDelegate");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    binding::declare_class(L, {"ScriptHandlerMgr", "ScriptHandlerMgr", "", "", false},
                           {
                               {"getInstance", bound<getInstance>},
                               {"registerScriptHandler", bound<registerScriptHandler>},
                               {"unregisterScriptHandler", bound<unregisterScriptHandler>},
                               {"removeObjectAllHandlers", bound<removeObjectAllHandlers>},
                           });
    tolua_endmodule(L);
    return 1;
}
