#include "manual/physics3d/physics3d_collision_callback.h"

#include "manual/lua_engine.h"
#include "manual/physics3d/physics3d_conversions.h"

void physics3d_collision_callback::operator()(const engine::Physics3DCollisionInfo& info) const {
    engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
    // An object can outlive the state that gave it the callback.
    if (!stack || stack->getState() != L) return;
    push_collision_info(L, info);
    stack->callHandler(handler, 1);
}
