#include "manual/one_shot_handler.h"

#include <utility>

#include "engine/base/ScriptSupport.h"
#include "manual/lua_engine.h"

void OneShotHandler::run(int arguments) {
    const int handler = std::exchange(handler_, 0);
    engine::LuaEngine::getInstance()->getStack()->callHandler(handler, arguments);
    release(handler);
}

// Once the script engine is gone, so is every function it kept.
void OneShotHandler::release(int handler) {
    if (!handler) return;
    if (engine::ScriptEngineProtocol* scripts = engine::ScriptEngineManager::getInstance()->getScriptEngine())
        scripts->dropHandler(handler);
}
