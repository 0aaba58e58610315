/*
 * Binds the pin joint and its base type to Lua; cc.PhysicsJointPin names cc.PhysicsJoint as its
 * base, so joint_class has to register first.
 */
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoint.h"
#include "platform/bindings/physics/physics_classes.h"

namespace bindings::physics {

using namespace engine;

const Class joint_class = declare<PhysicsJoint>("cc.PhysicsJoint", "", {});
const Class joint_pin_class = declare<PhysicsJointPin>("cc.PhysicsJointPin", "cc.PhysicsJoint", {
    function<&PhysicsJointPin::construct>("construct"),
});

}  // namespace bindings::physics
