#include "engine/physics3d/Physics3DWorld.h"
#include "platform/bindings/modules.h"

namespace bindings {

namespace {

const Class physics3d_world_class = declare<engine::Physics3DWorld>("cc.Physics3DWorld", "cc.Ref", {
    method<&engine::Physics3DWorld::setDebugDrawEnable>("setDebugDrawEnable"),
    method<&engine::Physics3DWorld::isDebugDrawEnabled>("isDebugDrawEnabled"),
});

}  // namespace

const Module physics3d_module{"cc", "lua_engine_physics3d", {&physics3d_world_class}};

}  // namespace bindings
