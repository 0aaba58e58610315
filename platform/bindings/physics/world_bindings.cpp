/*
 * Builds the class table that exposes PhysicsWorld to scripts as cc.PhysicsWorld, with its gravity
 * accessors and addJoint as callable methods.
 */
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/bindings/physics/physics_classes.h"

namespace bindings::physics {

using namespace engine;

const Class world_class = declare<PhysicsWorld>("cc.PhysicsWorld", "", {
    method<&PhysicsWorld::setGravity>("setGravity"),
    method<&PhysicsWorld::getGravity>("getGravity"),
    method<&PhysicsWorld::addJoint>("addJoint"),
});

}  // namespace bindings::physics
