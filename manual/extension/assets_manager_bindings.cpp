/*
 * Connects the callbacks of two assets managers to Lua functions. For cc.AssetsManager,
 * setDelegate installs a bridge object as the delegate and keeps one handler per kind on that
 * bridge. For cc.AssetsManagerEx, createListener builds an event listener whose callback runs a
 * single Lua function. Both turn the function into an integer handler id first and then tie that
 * id to the bridge or the listener.
 */
#include "engine/extension/AssetsManager.h"
#include "engine/extension/AssetsManagerEx.h"
#include "manual/binding_kit.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/extension/extension_bindings.h"
#include "manual/extension/lua_assets_manager_delegate.h"
#include "manual/extension/offset_kind.h"
#include "manual/lua_engine.h"
#include "manual/lua_type_names.h"

namespace {

using engine::ScriptHandlerMgr;
using engine::extension::AssetsManager;
using engine::extension::AssetsManagerEx;
using engine::extension::EventAssetsManagerEx;
using engine::extension::EventListenerAssetsManagerEx;

// One bridge per manager: a second call keeps it and replaces only that kind's handler.
int setDelegate(lua_State* L, binding::Checks& check) {
    constexpr const char* name = "cc.AssetsManager:setDelegate";
    check.count(name, 2);
    auto* manager = check.self<AssetsManager>("cc.AssetsManager", name);
    // The cast gives null both when there is no delegate and when the delegate is of another
    // class; either way a new bridge takes its place.
    auto* bridge = dynamic_cast<LuaAssetsManagerDelegateProtocol*>(manager->getDelegate());
    if (!bridge) {
        bridge = new LuaAssetsManagerDelegateProtocol(manager);
        manager->setUserObject(bridge);
        manager->setDelegate(bridge);
        // Gives up the reference held since new, leaving the manager's user object as the owner.
        // Releasing before setUserObject would destroy the bridge.
        bridge->release();
    }
    const int handler = toluafix_store_function(L, 2, 0);
    // The handler is keyed by the bridge's Ref address, the same pointer type that the delegate's
    // forward uses for its lookup. The two must stay in step.
    ScriptHandlerMgr::getInstance()->setObjectHandler(static_cast<engine::Ref*>(bridge), handler,
                                                      offset_kind(L, 3, 31));
    return 0;
}

// The listener owns the handler id: it goes with the listener. The call runs
// on the script engine's main state, whatever state made the listener.
int createListener(lua_State* L, binding::Checks& check) {
    check.count("create", 2, binding::kCountTextBlankBeforeNewline);
    AssetsManagerEx* manager = nullptr;
    // Tested before the function is stored, so this early return leaves no handler id behind.
    if (!read_object(L, 2, "cc.AssetsManagerEx", &manager) || !manager) {
        lua_pushnil(L);
        return 1;
    }
    const int handler = toluafix_store_function(L, 3, 0);
    EventListenerAssetsManagerEx* listener =
        EventListenerAssetsManagerEx::create(manager, [handler](EventAssetsManagerEx* event) {
            engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
            stack->pushObjectValue(event, "cc.EventAssetsManagerEx");
            stack->callHandler(handler, 1);
        });
    if (!listener) {
        // With no listener to own the id, it has to be dropped here or the Lua function would stay
        // referenced.
        if (engine::ScriptEngineProtocol* engine = engine::ScriptEngineManager::getInstance()->getScriptEngine())
            engine->dropHandler(handler);
        lua_pushnil(L);
        return 1;
    }
    // Ties the id to the listener, whose callback holds only a plain integer copy and releases
    // nothing itself.
    ScriptHandlerMgr::getInstance()->appendCustomHandler(listener, handler);
    toluafix_push_object(L, static_cast<int>(listener->_ID), &listener->_luaID, listener,
                         "cc.EventListenerAssetsManagerEx");
    return 1;
}

}  // namespace

void register_assets_manager_extensions(lua_State* L) {
    binding::extend_class(L, "cc.AssetsManager", {{"setDelegate", binding::bound<setDelegate>}});
}

void register_assets_manager_ex_listener_extensions(lua_State* L) {
    binding::extend_class(L, "cc.EventListenerAssetsManagerEx", {{"create", binding::bound<createListener>}});
}
