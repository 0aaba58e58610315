/*
 * Packs the handler id, the argument pusher and its data into a record on the native stack and
 * hands its address to lua_cpcall, so that pushing and calling both run protected and the result
 * comes back in the same record.
 */
#include "manual/engine/physics_handler_call.h"

#include <lua.hpp>

#include "manual/lua_engine.h"

namespace {

struct PhysicsCall {
    int handler;
    PhysicsPush push;
    const void* arguments;
    int result;
};

int run_physics_call(lua_State* L) {
    auto* call = static_cast<PhysicsCall*>(lua_touserdata(L, 1));
    // The record's address is taken off so that the handler's values start on an empty stack.
    lua_pop(L, 1);
    engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
    const engine::LuaStack::HandlerCall handlerCall = stack->beginHandlerCall(call->handler);
    if (handlerCall.ready) call->result = stack->finishHandlerCall(handlerCall, call->push(L, call->arguments));
    return 0;
}

}  // namespace

int call_physics_handler(int handler, PhysicsPush push, const void* arguments) {
    lua_State* L = engine::LuaEngine::getInstance()->getStack()->getState();
    PhysicsCall call{handler, push, arguments, 0};
    const int top = lua_gettop(L);
    if (lua_cpcall(L, run_physics_call, &call) != 0) call.result = 0;
    lua_settop(L, top);
    return call.result;
}
