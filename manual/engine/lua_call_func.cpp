/*
 * Runs a handler callback as an action and carries its script handler over to clones. The handler
 * is kept in ScriptHandlerMgr under the action's Ref pointer, so it must be registered there
 * before clone is called.
 */
#include "manual/engine/lua_call_func.h"

#include "engine/base/ScriptSupport.h"
#include "manual/engine/script_handler_mgr.h"

namespace engine {

namespace {
constexpr auto kCallFuncAction = ScriptHandlerMgr::HandlerType::CALL_FUNC_ACTION;
}

LuaCallFunc* LuaCallFunc::create(const HandlerCallback& callback) {
    auto* action = new LuaCallFunc();
    if (!action->initWithHandlerCallback(callback)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool LuaCallFunc::initWithHandlerCallback(const HandlerCallback& callback) {
    _callback = callback;
    return true;
}

void LuaCallFunc::execute() {
    // Without a callback the action behaves as a plain CallFuncN.
    if (_callback)
        _callback(this, _target);
    else
        CallFuncN::execute();
}

LuaCallFunc* LuaCallFunc::clone() const {
    ScriptHandlerMgr* handlers = ScriptHandlerMgr::getInstance();
    Ref* self = const_cast<LuaCallFunc*>(this);
    const int handler = handlers->findObjectHandler(self, kCallFuncAction);
    // An action with no registered handler cannot be cloned, so callers must expect null.
    if (!handler) return nullptr;

    // The clone shares the callback but gets its own handler id.
    auto* copy = new LuaCallFunc();
    if (_callback) copy->initWithHandlerCallback(_callback);
    copy->autorelease();
    // Without a script engine there is no Lua function to copy the handler for.
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstance()->getScriptEngine())
        handlers->setObjectHandler(static_cast<Ref*>(copy), engine->copyHandler(handler), kCallFuncAction);
    return copy;
}

}  // namespace engine
