#pragma once

#include "engine/math/Vec2.h"

struct cpConstraint;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

// A constraint between two bodies over a Chipmunk constraint. It is in both
// bodies' joint lists from its construction and acts once a world it was
// added to holds both bodies; it ends with the first of its bodies.
class PhysicsJoint {
public:
    virtual ~PhysicsJoint();

    PhysicsBody* getBodyA() const { return _bodyA; }
    PhysicsBody* getBodyB() const { return _bodyB; }
    PhysicsWorld* getWorld() const { return _world; }

    // The world's bookkeeping.
    cpConstraint* getChipmunkConstraint() const { return _constraint; }
    void setWorld(PhysicsWorld* world) { _world = world; }

protected:
    PhysicsJoint(PhysicsBody* a, PhysicsBody* b, cpConstraint* constraint);

private:
    PhysicsBody* _bodyA;
    PhysicsBody* _bodyB;
    cpConstraint* _constraint;
    PhysicsWorld* _world = nullptr;
};

// Pins two bodies together at a point of the scene: each may turn about it.
class PhysicsJointPin : public PhysicsJoint {
public:
    // Null for a null body, one body twice, or an anchor that is not finite.
    static PhysicsJointPin* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchor);

private:
    PhysicsJointPin(PhysicsBody* a, PhysicsBody* b, cpConstraint* constraint) : PhysicsJoint(a, b, constraint) {}
};

}  // namespace engine
