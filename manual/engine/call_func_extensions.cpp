// cc.CallFunc:create: an action whose Lua function runs when a sequence
// reaches it, with the target node and, the first time only, an extra table.
#include <memory>
#include <typeinfo>

#include "engine/base/ScriptSupport.h"
#include "engine/core/Node.h"
#include "manual/binding_kit.h"
#include "manual/engine/core_class_extensions.h"
#include "manual/engine/lua_call_func.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_engine.h"
#include "manual/lua_type_names.h"

using binding::bound;
using binding::Checks;
using engine::ScriptHandlerMgr;

namespace {

constexpr auto kCallFuncAction = ScriptHandlerMgr::HandlerType::CALL_FUNC_ACTION;

// The extra value of one create call, held by a registry reference. The action
// and each of its clones share this one record, so the reference is released
// once: at the first run of any of them, or with the last of them.
class CallFuncExtra {
public:
    CallFuncExtra(lua_State* L, int reference) : L_(L), reference_(reference) {}
    CallFuncExtra(const CallFuncExtra&) = delete;
    CallFuncExtra& operator=(const CallFuncExtra&) = delete;
    ~CallFuncExtra() {
        if (state_is_open()) release();
    }

    // Pushes the value while it is held and is a table; false, with nothing pushed, otherwise.
    bool push_table() const {
        if (released_) return false;
        lua_rawgeti(L_, LUA_REGISTRYINDEX, reference_);
        if (lua_istable(L_, -1)) return true;
        lua_pop(L_, 1);
        return false;
    }

    void release() {
        if (released_) return;
        luaL_unref(L_, LUA_REGISTRYINDEX, reference_);
        released_ = true;
    }

private:
    // An action can outlive the runtime; its reference went with the state then.
    bool state_is_open() const {
        auto* scripts = dynamic_cast<engine::LuaEngine*>(engine::ScriptEngineManager::getInstance()->getScriptEngine());
        return scripts && scripts->getStack() && scripts->getStack()->getState() == L_;
    }

    lua_State* L_;
    int reference_;
    bool released_ = false;
};

// Runs when the action (the one made by create, or a clone) executes.
void run_call_func(CallFuncExtra* extra, void* action, engine::Node* target) {
    const int handler = ScriptHandlerMgr::getInstance()->findObjectHandler(action, kCallFuncAction);
    if (!handler) return;
    engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
    stack->pushObjectValue(target, "cc.Node");
    const int arguments = extra && extra->push_table() ? 2 : 1;
    stack->callHandler(handler, arguments);
    if (extra) extra->release();
}

int create(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.CallFunc:create";
    const int argc = check.count_between(name, 1, 2, 1);
    const int handler = toluafix_store_function(L, 2, 0);
    std::shared_ptr<CallFuncExtra> extra;
    if (argc == 2) {
        lua_pushvalue(L, 3);
        extra = std::make_shared<CallFuncExtra>(L, luaL_ref(L, LUA_REGISTRYINDEX));
    }
    engine::LuaCallFunc* action = engine::LuaCallFunc::create(
        [extra](void* executing, engine::Node* target) { run_call_func(extra.get(), executing, target); });
    ScriptHandlerMgr::getInstance()->setObjectHandler(static_cast<engine::Ref*>(action), handler, kCallFuncAction);
    push_object(L, "cc.CallFunc", action);
    return 1;
}

}  // namespace

void register_call_func_extensions(lua_State* L) {
    binding::extend_class(L, "cc.CallFunc", {{"create", bound<create>}});
    // Clones reach Lua through the engine's own clone: under this class, they
    // are actions that lists and sequences take.
    lua_type_by_cpp_type[typeid(engine::LuaCallFunc).name()] = "cc.CallFunc";
}
