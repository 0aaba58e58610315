/*
 * Turns one progress step of an asynchronous armature load into a Lua event, with the wrapper
 * itself as the key to its handler.
 */
#include "manual/studio/LuaArmatureWrapper.h"

#include "engine/base/ScriptEventRecords.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_engine.h"

using engine::ScriptHandlerMgr;

void LuaArmatureWrapper::forwardAsyncLoadProgress(float percent) {
    constexpr auto kind = ScriptHandlerMgr::HandlerType::ARMATURE_CALLBACK;
    if (!ScriptHandlerMgr::getInstance()->findObjectHandler(this, kind)) return;
    // The records point at locals, so they are valid only during the dispatch.
    engine::ArmatureEventRecord event{engine::ARMATURE_ASYNC_LOAD_EVENT, &percent};
    engine::HandlerEventRecord record{this, &event};
    engine::LuaEngine::getInstance()->dispatchHandlerEvent(static_cast<int>(kind), &record);
}
