/*
 * Keeps Lua functions for native callbacks and runs them later. fromStack puts the id under a
 * shared owner that drops it, while call_handler_with_object takes a bare id and leaves its
 * lifetime to the caller.
 */
#include "manual/studio/script_handler_ref.h"

#include "engine/base/ScriptSupport.h"
#include "manual/lua_engine.h"
#include "manual/lua_type_names.h"
#include "manual/tolua_fix.h"

ScriptHandlerRef ScriptHandlerRef::fromStack(lua_State* L, int index) {
    ScriptHandlerRef ref;
    // Without a function no owner is made, so id() gives 0 and nothing is released.
    if (const int id = toluafix_store_function(L, index, 0)) ref._owner.reset(new Owner{id});
    return ref;
}

ScriptHandlerRef::Owner::~Owner() {
    // Only through an installed engine: a callback that outlives the runtime has nothing to release.
    if (engine::ScriptEngineProtocol* scripts = engine::ScriptEngineManager::getInstance()->getScriptEngine())
        scripts->dropHandler(id);
}

void call_handler_with_object(int handler, engine::Ref* object, const char* defaultType) {
    if (!handler) return;
    engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
    if (!stack || !stack->getState()) return;
    push_object(stack->getState(), defaultType, object);
    stack->callHandler(handler, 1);
}
