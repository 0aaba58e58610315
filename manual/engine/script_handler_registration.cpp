/*
 * Stores the Lua function first, because the handler manager keeps an integer id for the object,
 * not the function.
 */
#include "manual/engine/script_handler_registration.h"

#include "manual/tolua_fix.h"

void register_script_handler(lua_State* L, int index, void* object, engine::ScriptHandlerMgr::HandlerType kind) {
    const int handler = toluafix_store_function(L, index, 0);
    engine::ScriptHandlerMgr::getInstance()->setObjectHandler(object, handler, kind);
}
