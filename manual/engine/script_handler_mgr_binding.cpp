// The Lua class "ScriptHandlerMgr": scripts register and remove handlers of
// engine objects by kind number. Written in the type-tested style.
#include <tolua++.h>

#include "manual/engine/script_handler_mgr.h"
#include "manual/scalar_conversions.h"
#include "manual/tolua_fix.h"

using engine::ScriptHandlerMgr;

namespace {

// The kind number cut toward zero; a number beyond the int range cannot name a kind.
ScriptHandlerMgr::HandlerType kind_at(lua_State* L, int index) {
    return static_cast<ScriptHandlerMgr::HandlerType>(truncate_to_int32(tolua_tonumber(L, index, 0)));
}

int getInstance(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertable(L, 1, "ScriptHandlerMgr", 0, &err) || !tolua_isnoobj(L, 2, &err)) {
        tolua_error(L, "#ferror in function 'getInstance'.", &err);
        return 0;
    }
    tolua_pushusertype(L, ScriptHandlerMgr::getInstance(), "ScriptHandlerMgr");
    return 1;
}

int registerScriptHandler(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertype(L, 1, "ScriptHandlerMgr", 0, &err) || !tolua_isusertype(L, 2, "cc.Ref", 0, &err) ||
        !toluafix_check_function(L, 3, "LUA_FUNCTION", 0, &err) || !tolua_isnumber(L, 4, 0, &err) ||
        !tolua_isnoobj(L, 5, &err)) {
        tolua_error(L, "#ferror in function 'registerScriptHandler'.", &err);
        return 0;
    }
    auto* manager = static_cast<ScriptHandlerMgr*>(tolua_tousertype(L, 1, nullptr));
    if (!manager) {
        tolua_error(L, "invalid 'scriptHanlderMgr' in function 'tolua_Engine_ScriptHandlerMgr_registerScriptHandler00'\n",
                    nullptr);
        return 0;
    }
    const int handler = toluafix_store_function(L, 3, 0);
    manager->setObjectHandler(tolua_tousertype(L, 2, nullptr), handler, kind_at(L, 4));
    return 1;
}

int unregisterScriptHandler(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertype(L, 1, "ScriptHandlerMgr", 0, &err) || !tolua_isusertype(L, 2, "cc.Ref", 0, &err) ||
        !tolua_isnumber(L, 3, 0, &err) || !tolua_isnoobj(L, 4, &err)) {
        tolua_error(L, "#ferror in function 'unregisterScriptHandler'.", &err);
        return 0;
    }
    auto* manager = static_cast<ScriptHandlerMgr*>(tolua_tousertype(L, 1, nullptr));
    if (!manager) {
        tolua_error(L,
                    "invalid 'scriptHanlderMgr' in function 'tolua_Engine_ScriptHandlerMgr_unregisterScriptHandler00'\n",
                    nullptr);
        return 0;
    }
    manager->clearObjectHandler(tolua_tousertype(L, 2, nullptr), kind_at(L, 3));
    return 1;
}

int removeObjectAllHandlers(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertype(L, 1, "ScriptHandlerMgr", 0, &err) || !tolua_isusertype(L, 2, "cc.Ref", 0, &err) ||
        !tolua_isnoobj(L, 3, &err)) {
        tolua_error(L, "#ferror in function 'removeObjectAllHandlers'.", &err);
        return 0;
    }
    auto* manager = static_cast<ScriptHandlerMgr*>(tolua_tousertype(L, 1, nullptr));
    if (!manager) {
        tolua_error(L,
                    "invalid 'scriptHanlderMgr' in function 'tolua_Engine_ScriptHandlerMgr_removeObjectAllHandlers00'\n",
                    nullptr);
        return 0;
    }
    manager->clearObjectHandlers(tolua_tousertype(L, 2, nullptr));
    return 1;
}

void register_script_handler_mgr_types(lua_State* L) {
    tolua_usertype(L, "ScheduleHandlerDelegate");
    tolua_usertype(L, "ScriptHandlerMgr");
}

}  // namespace

int register_script_handler_mgr_binding(lua_State* L) {
    toluafix_open(L);
    register_script_handler_mgr_types(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_cclass(L, "ScriptHandlerMgr", "ScriptHandlerMgr", "", nullptr);
    tolua_beginmodule(L, "ScriptHandlerMgr");
    tolua_function(L, "getInstance", getInstance);
    tolua_function(L, "registerScriptHandler", registerScriptHandler);
    tolua_function(L, "unregisterScriptHandler", unregisterScriptHandler);
    tolua_function(L, "removeObjectAllHandlers", removeObjectAllHandlers);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}
