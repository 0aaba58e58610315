/*
 * Passes an assets manager's callbacks on to Lua. Each override names its handler kind, and
 * forward dispatches an event only if the bridge has a handler of that kind.
 */
#include "manual/extension/lua_assets_manager_delegate.h"

#include "engine/base/ScriptEventRecords.h"
#include "engine/base/ScriptSupport.h"
#include "manual/engine/script_handler_mgr.h"

namespace {

using Kind = engine::ScriptHandlerMgr::HandlerType;

void forward(engine::Ref* bridge, Kind kind, int value) {
    if (!engine::ScriptHandlerMgr::getInstance()->findObjectHandler(bridge, kind)) return;
    engine::ScriptEngineProtocol* engine = engine::ScriptEngineManager::getInstance()->getScriptEngine();
    if (!engine) return;
    // Both records are locals linked by pointer, so they are valid only during the dispatch call.
    engine::AssetsManagerEventRecord payload{value};
    engine::HandlerEventRecord record{bridge, &payload};
    engine->dispatchHandlerEvent(static_cast<int>(kind), &record);
}

}  // namespace

LuaAssetsManagerDelegateProtocol::~LuaAssetsManagerDelegateProtocol() {
    // The test leaves a delegate that has since replaced this one in place.
    if (_manager->getDelegate() == this) _manager->setDelegate(nullptr);
}

void LuaAssetsManagerDelegateProtocol::forwardError(int errorCode) {
    forward(this, Kind::ASSETS_UPDATE_ERROR, errorCode);
}

void LuaAssetsManagerDelegateProtocol::forwardProgress(int percent) {
    forward(this, Kind::ASSETS_UPDATE_PROGRESS, percent);
}

void LuaAssetsManagerDelegateProtocol::forwardSuccess() { forward(this, Kind::ASSETS_UPDATE_SUCCESS, 0); }
