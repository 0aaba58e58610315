/*
 * Adds script support to focus listeners: creating one, setting its Lua handler and cloning it
 * with that handler. A handler lives as an id in the function table; the same id goes to the
 * handler manager, filed under the listener, and into the native callback, which later uses it to
 * call the function. Cloning reads the id back from the manager, so a handler that is not filed
 * there is not carried over.
 */
#include "manual/ui/focus_listener_bindings.h"

#include "engine/core/EventListenerFocus.h"
#include "engine/ui/Widget.h"
#include "manual/binding_kit.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_engine.h"
#include "manual/tolua_fix.h"

namespace {

using engine::EventListenerFocus;
using engine::ScriptHandlerMgr;
constexpr auto kFocusChanged = ScriptHandlerMgr::HandlerType::EVENT_FOCUS_CHANGED;

// Runs on the script engine's main state whatever state registered it: a
// coroutine that registered a handler may be dead by the time focus moves.
EventListenerFocus::Callback focus_changed_callback(int handler) {
    return [handler](engine::ui::Widget* lost, engine::ui::Widget* got) {
        engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
        // The push order is the argument order: the script gets the widget that lost focus first,
        // and the 2 below must match the number of pushes.
        stack->pushObjectValue(lost, "ccui.Widget");
        stack->pushObjectValue(got, "ccui.Widget");
        stack->callHandler(handler, 2);
    };
}

void push_listener(lua_State* L, EventListenerFocus* listener) {
    // The address of _luaID is passed because the first push writes the id into it, and later
    // pushes read it to skip recording the object again.
    toluafix_push_object(L, static_cast<int>(listener->_ID), &listener->_luaID, listener, "cc.EventListenerFocus");
}

int create(lua_State* L, binding::Checks& check) {
    check.count("cc.EventListenerFocus:create", 0);
    EventListenerFocus* listener = EventListenerFocus::create();
    if (!listener) return 0;
    push_listener(L, listener);
    return 1;
}

int registerScriptHandler(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.EventListenerFocus:registerScriptHandler";
    check.count(name, 1);
    auto* listener = check.self<EventListenerFocus>("cc.EventListenerFocus", name);
    const int handler = toluafix_store_function(L, 2, 0);
    ScriptHandlerMgr::getInstance()->setObjectHandler(listener, handler, kFocusChanged);
    // Manager and callback must hold the same id, or clone would copy a function other than the
    // one that runs.
    listener->onFocusChanged = focus_changed_callback(handler);
    return 0;
}

// Only the script handler is carried over, under an id of the copy's own.
void copy_focus_handler(EventListenerFocus* source, EventListenerFocus* copy) {
    ScriptHandlerMgr* handlers = ScriptHandlerMgr::getInstance();
    const int handler = handlers->findObjectHandler(source, kFocusChanged);
    // Id 0 means the source has no script handler; the copy then keeps its callback unset.
    if (!handler) return;
    engine::ScriptEngineProtocol* engine = engine::ScriptEngineManager::getInstance()->getScriptEngine();
    if (!engine) return;
    // The function table has one entry per id, so with a shared id, dropping the handler of one
    // listener would silence the other.
    const int copied = engine->copyHandler(handler);
    handlers->setObjectHandler(copy, copied, kFocusChanged);
    copy->onFocusChanged = focus_changed_callback(copied);
}

int clone(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.EventListenerFocus:clone";
    check.count(name, 0);
    auto* source = check.self<EventListenerFocus>("cc.EventListenerFocus", name);
    EventListenerFocus* copy = EventListenerFocus::create();
    if (!copy) return 0;
    copy_focus_handler(source, copy);
    push_listener(L, copy);
    return 1;
}

}  // namespace

int register_focus_listener_extensions(lua_State* L) {
    if (!L) return 0;
    binding::extend_class(L, "cc.EventListenerFocus", {
        {"create", binding::bound<create>},
        {"registerScriptHandler", binding::bound<registerScriptHandler>},
        {"clone", binding::bound<clone>},
    });
    return 0;
}
