#include "manual/lua_engine.h"

// Engine events reach Lua handlers here. Until the handler manager exists no
// object has a handler, so every event answers 0 without calling Lua.
namespace engine {

int LuaEngine::dispatchScriptEvent(ScriptEventRecord*) { return 0; }
int LuaEngine::runNotificationHandler(__NotificationCenter*, const char*) { return 0; }
int LuaEngine::runScheduleHandler(int, float, Ref*) { return 0; }
int LuaEngine::runHandlerWithEvent(int, const char*, Ref*, const char*) { return 0; }
int LuaEngine::dispatchHandlerQuery(int, void*, int, const ScriptResultReader&) { return 0; }
int LuaEngine::dispatchHandlerEvent(int, void*) { return 0; }

}  // namespace engine
