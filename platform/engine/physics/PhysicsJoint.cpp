/*
 * Ties a Chipmunk constraint to two bodies and undoes those ties on destruction. Both bodies list
 * the joint, so whichever is destroyed first deletes it and the other forgets it.
 */
#include "engine/physics/PhysicsJoint.h"

#include <chipmunk/chipmunk.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsJoint::PhysicsJoint(PhysicsBody* a, PhysicsBody* b, cpConstraint* constraint)
    : _bodyA(a), _bodyB(b), _constraint(constraint) {
    a->attachJoint(this);
    b->attachJoint(this);
}

PhysicsJoint::~PhysicsJoint() {
    // The constraint has to leave its space before it is freed below.
    if (_world) _world->removeJoint(this);
    _bodyA->detachJoint(this);
    _bodyB->detachJoint(this);
    cpConstraintFree(_constraint);
}

PhysicsJointPin* PhysicsJointPin::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchor) {
    if (!a || !b || a == b || !physics_points_are_finite(&anchor, 1)) return nullptr;
    // Chipmunk turns the scene point into an anchor local to each body at this moment, so both
    // bodies should already be in place.
    return new PhysicsJointPin(a, b, cpPivotJointNew(a->getChipmunkBody(), b->getChipmunkBody(), cpv(anchor.x, anchor.y)));
}

}  // namespace engine
