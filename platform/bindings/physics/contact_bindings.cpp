/*
 * Binds the physics contact event, its two solve-phase companions and its listener to Lua. A
 * script makes a listener with create and reads the two shapes of a contact through getShapeA and
 * getShapeB.
 */
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "platform/bindings/physics/physics_classes.h"

namespace bindings::physics {

using namespace engine;

const Class contact_class = declare<PhysicsContact>("cc.PhysicsContact", "cc.EventCustom", {
    method<&PhysicsContact::getShapeA>("getShapeA"),
    method<&PhysicsContact::getShapeB>("getShapeB"),
});
// Valid only during the handler call that receives them: nothing to call on them.
const Class contact_pre_solve_class = declare<PhysicsContactPreSolve>("cc.PhysicsContactPreSolve", "", {});
const Class contact_post_solve_class = declare<PhysicsContactPostSolve>("cc.PhysicsContactPostSolve", "", {});
// Its base, cc.EventListenerCustom, is not among the physics module's own classes.
const Class contact_listener_class =
    declare<EventListenerPhysicsContact>("cc.EventListenerPhysicsContact", "cc.EventListenerCustom", {
        function<&EventListenerPhysicsContact::create>("create"),
    });

}  // namespace bindings::physics
