#include "manual/lua_engine.h"

#include "manual/engine/script_handler_mgr.h"
#include "manual/raw_global.h"

namespace engine {

namespace {

LuaEngine* g_instance = nullptr;

// Runs one stack operation and leaves the Lua stack at the top it found: at
// the main-loop level that empties it, inside a bound function it keeps the
// function's frame.
template <class Operation>
int keeping_top(LuaStack* stack, Operation operation) {
    lua_State* L = stack->getState();
    const int top = lua_gettop(L);
    const int result = operation();
    lua_settop(L, top);
    return result;
}

}  // namespace

LuaEngine* LuaEngine::getInstance() {
    if (!g_instance) {
        g_instance = new LuaEngine();
        g_instance->initStack();
    }
    return g_instance;
}

LuaEngine::LuaEngine() : stack(nullptr) {}

LuaEngine::~LuaEngine() {
    // The stack is a Ref too: its own destruction reports it here, so it is
    // forgotten before it goes.
    LuaStack* old = stack;
    stack = nullptr;
    if (old) old->release();
    if (g_instance == this) g_instance = nullptr;
    ScriptEngineManager* manager = ScriptEngineManager::getInstance();
    if (manager->getScriptEngine() == this) manager->setScriptEngine(nullptr);
}

bool LuaEngine::initStack() {
    stack = LuaStack::create();
    stack->retain();
    return true;
}

int LuaEngine::scriptLanguage() { return kScriptTypeLua; }

void LuaEngine::dropScriptObject(Ref* object) {
    if (stack) stack->dropObject(object);
    // Whether or not Lua ever saw the object: no handler may outlive it and be
    // found by a later object at the same address.
    ScriptHandlerMgr::getInstance()->clearObjectHandlers(object);
}

// Objects that Lua's collector frees while the state closes report their
// handlers after the stack has been let go.
void LuaEngine::dropHandler(int handler) {
    if (stack) stack->dropHandler(handler);
}

int LuaEngine::copyHandler(int handler) {
    return keeping_top(stack, [&] { return stack->copyHandler(handler); });
}

int LuaEngine::runString(const char* source) {
    return keeping_top(stack, [&] { return stack->runString(source); });
}

int LuaEngine::runScriptFile(const char* filename) {
    return keeping_top(stack, [&] { return stack->runScriptFile(filename); });
}

int LuaEngine::callGlobalFunction(const char* name) {
    return keeping_top(stack, [&] { return stack->callGlobalFunction(name); });
}

bool LuaEngine::reportScriptAssert(const char* message) { return stack->raiseScriptAssert(message); }

bool LuaEngine::sendConfigToScript(int type, const std::string& text) {
    lua_State* L = stack->getState();
    push_raw_global(L, "__onParseConfig");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    stack->pushIntValue(type);
    stack->pushStringValue(text.c_str(), static_cast<int>(text.size()));
    return stack->callFunction(2) != 0;
}

void LuaEngine::addScriptSearchPath(const char* path) { stack->appendPackagePath(path); }

void LuaEngine::addScriptLoader(lua_CFunction loader) { stack->insertPackageLoader(loader); }

int LuaEngine::reloadModule(const char* name) { return stack->reloadModule(name); }

// The engine's older entry points; the scripts receive these events through
// dispatchScriptEvent instead.
int LuaEngine::legacyNodeEvent(Node*, int) { return 0; }
int LuaEngine::legacyMenuItemEvent(Ref*) { return 0; }
int LuaEngine::legacyCallFuncEvent(Ref*, Node*) { return 0; }
int LuaEngine::legacyLayerTouchesEvent(Ref*, int, void*) { return 0; }
int LuaEngine::legacyLayerTouchEvent(Ref*, int, void*) { return 0; }
int LuaEngine::legacyLayerKeypadEvent(Ref*, int) { return 0; }
int LuaEngine::legacyAccelerometerEvent(Ref*, void*) { return 0; }

}  // namespace engine
