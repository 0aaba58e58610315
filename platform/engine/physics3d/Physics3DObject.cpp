/*
 * Wraps a Bullet rigid body together with the motion state and shape it depends on. init builds
 * all three links from the description, and the other methods then use the body without a null
 * check, so they need an init that succeeded.
 */
#include "engine/physics3d/Physics3DObject.h"

#include <btBulletDynamicsCommon.h>

#include "engine/base/Create.h"
#include "engine/physics3d/Physics3DShape.h"
#include "engine/physics3d/bullet_math.h"

namespace engine {

Physics3DRigidBody* Physics3DRigidBody::create(Physics3DRigidBodyDes* info) {
    return createAutoreleased<Physics3DRigidBody>(info);
}

bool Physics3DRigidBody::init(Physics3DRigidBodyDes* info) {
    if (!info || !info->shape) return false;
    _shape = info->shape;
    _shape->retain();
    _motionState = new btDefaultMotionState(bullet::to_bt(info->originalTransform));
    btRigidBody::btRigidBodyConstructionInfo construction(info->mass, _motionState, _shape->getbtShape(),
                                                          bullet::to_bt(info->localInertia));
    _body = new btRigidBody(construction);
    // Stored as the base class pointer, so code reading the void pointer back must cast it to
    // Physics3DObject.
    _body->setUserPointer(static_cast<Physics3DObject*>(this));
    if (info->disableSleep) _body->setActivationState(DISABLE_DEACTIVATION);
    return true;
}

Physics3DRigidBody::~Physics3DRigidBody() {
    // The body points to its motion state and shape, so it goes first. After a failed init all
    // three are null and nothing happens.
    delete _body;
    delete _motionState;
    if (_shape) _shape->release();
}

Mat4 Physics3DRigidBody::getWorldTransform() const { return bullet::from_bt(_body->getWorldTransform()); }

btCollisionObject* Physics3DRigidBody::getbtObject() const { return _body; }

float Physics3DRigidBody::getMass() const {
    const btScalar inverse = _body->getInvMass();
    // Bullet keeps the inverse mass, which is 0 for a static body: 0.25 gives 4, and 0 gives 0
    // instead of a division by zero.
    return inverse == 0 ? 0.0f : 1.0f / inverse;
}

void Physics3DRigidBody::setLinearVelocity(const Vec3& velocity) {
    // A sleeping body is not moved by the step, so it is woken first.
    _body->activate();
    _body->setLinearVelocity(bullet::to_bt(velocity));
}

Vec3 Physics3DRigidBody::getLinearVelocity() const { return bullet::from_bt(_body->getLinearVelocity()); }

void Physics3DRigidBody::applyCentralImpulse(const Vec3& impulse) {
    _body->activate();
    _body->applyCentralImpulse(bullet::to_bt(impulse));
}

void Physics3DRigidBody::setWorldTransform(const Mat4& transform) {
    const btTransform placed = bullet::to_bt(transform);
    _body->setWorldTransform(placed);
    // The motion state keeps its own copy of the transform and would otherwise still report the
    // old place.
    _motionState->setWorldTransform(placed);
    _body->activate();
}

}  // namespace engine
