/*
 * Keeps a Chipmunk body in line with the shapes, the type and the node set on it. The shape
 * creators go through createWith, and adding a shape or changing the type leads to updateMass,
 * which sums mass and moment over the shapes. Position runs both ways: followNode copies the
 * node's place into the body, and moveNode writes the simulated place back, with _movingNode
 * keeping the second from setting off the first. Joints and shapes are let go before the Chipmunk
 * body is freed, since both refer to it.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include <chipmunk/chipmunk.h>

#include "engine/base/Create.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsEdgeShapes.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsSolidShapes.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
}

PhysicsBody* PhysicsBody::create() { return createAutoreleased<PhysicsBody>(); }

PhysicsBody* PhysicsBody::createWith(PhysicsShape* shape, bool dynamic) {
    // A shape creator that refuses its input gives null, and the body creators pass that on as a
    // null body.
    if (!shape) return nullptr;
    PhysicsBody* body = create();
    body->addShape(shape);
    body->setDynamic(dynamic);
    return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    return createWith(PhysicsShapeCircle::create(radius, material, offset), true);
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    return createWith(PhysicsShapeBox::create(size, material, offset), true);
}

PhysicsBody* PhysicsBody::createPolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                        const Vec2& offset) {
    return createWith(PhysicsShapePolygon::create(points, count, material, offset), true);
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                                            float border) {
    return createWith(PhysicsShapeEdgeSegment::create(a, b, material, border), false);
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float border,
                                        const Vec2& offset) {
    return createWith(PhysicsShapeEdgeBox::create(size, material, border, offset), false);
}

PhysicsBody* PhysicsBody::createEdgePolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                            float border) {
    return createWith(PhysicsShapeEdgePolygon::create(points, count, material, border), false);
}

PhysicsBody* PhysicsBody::createEdgeChain(const Vec2* points, int count, const PhysicsMaterial& material,
                                          float border) {
    return createWith(PhysicsShapeEdgeChain::create(points, count, material, border), false);
}

// Mass 1 with an infinite moment is valid for Chipmunk, so a body without shapes can be used: it
// moves but does not turn. The user data leads from the Chipmunk body back to this object.
PhysicsBody::PhysicsBody() : _body(cpBodyNew(1, INFINITY)) { cpBodySetUserData(_body, this); }

// Deleting a joint makes it call detachJoint on both its bodies, so the list shrinks at each pass
// and the loop ends. Iterating over the list instead would break as it changes.
PhysicsBody::~PhysicsBody() {
    // A world holds a reference on each of its bodies, so none is left in a space here.
    while (!_joints.empty()) delete _joints.back();
    // A shape can outlive the body if something else holds it; with its body cleared it keeps no
    // stale pointer and can join another body.
    for (PhysicsShape* shape : _shapes) shape->setBody(nullptr);
    cpBodyFree(_body);
}

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape) {
    if (!shape || shape->getBody()) return nullptr;
    _shapes.pushBack(shape);
    // The Chipmunk shapes need their body before they enter a space, so this precedes the call to
    // the world. The mass is summed over _shapes, so it is updated after the shape is in the list.
    shape->setBody(this);
    updateMass();
    if (_world) _world->addShapeToSpace(shape);
    return shape;
}

void PhysicsBody::detachJoint(PhysicsJoint* joint) {
    _joints.erase(std::remove(_joints.begin(), _joints.end(), joint), _joints.end());
}

void PhysicsBody::setDynamic(bool dynamic) {
    if (dynamic == _dynamic) return;
    // The flag changes at once, while the Chipmunk type may follow later. The deferred call reads
    // the flag when it runs, so after several changes the last one counts.
    _dynamic = dynamic;
    // Chipmunk changes a body's type only while its space is not stepping.
    if (_world)
        _world->whenUnlocked(this, [this] { applyType(); });
    else
        applyType();
}

void PhysicsBody::applyType() {
    cpBodySetType(_body, _dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
    // Chipmunk resets mass and moment when the type changes, so a body turned dynamic needs them
    // set again.
    updateMass();
}

void PhysicsBody::updateMass() {
    // Chipmunk refuses a mass on a static body. The test asks Chipmunk and not _dynamic, because
    // the two can differ while a type change waits.
    if (cpBodyGetType(_body) != CP_BODY_TYPE_DYNAMIC) return;
    double mass = 0, moment = 0, area = 0;
    for (PhysicsShape* shape : _shapes) {
        mass += shape->getMass();
        // The moments can simply be added, as each is already taken about the body's origin.
        moment += shape->getMomentForMass(shape->getMass());
        area += shape->getArea();
    }
    // Chipmunk aborts on a mass that is not positive and finite.
    if (!(mass > 0) || !std::isfinite(mass)) {
        // The total mass becomes 1, shared out by area: areas of 300 and 100 give shares of 0.75
        // and 0.25. With no area, as with edge shapes, the moment stays 0 and becomes infinite
        // below.
        mass = 1;
        moment = 0;
        if (area > 0)
            for (PhysicsShape* shape : _shapes) moment += shape->getMomentForMass(static_cast<float>(shape->getArea() / area));
    }
    // A body with no extent would spin without bound: it does not turn at all.
    if (!(moment > 0) || !std::isfinite(moment)) moment = INFINITY;
    cpBodySetMass(_body, mass);
    cpBodySetMoment(_body, moment);
}

float PhysicsBody::getMass() const { return static_cast<float>(cpBodyGetMass(_body)); }

Vec2 PhysicsBody::getPosition() const {
    const cpVect p = cpBodyGetPosition(_body);
    return Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
}

void PhysicsBody::setPosition(const Vec2& position) {
    if (!physics_points_are_finite(&position, 1)) return;
    cpBodySetPosition(_body, cpv(position.x, position.y));
    // Chipmunk does not refresh the collision index for static shapes during a step, so the world
    // has to be told of the move.
    if (_world && !_dynamic) _world->bodyMoved(this);
}

// The sign turns Chipmunk's counter-clockwise radians into clockwise degrees: an angle of pi/2
// reads as -90.
float PhysicsBody::getRotation() const { return static_cast<float>(-cpBodyGetAngle(_body) * kDegreesPerRadian); }

Vec2 PhysicsBody::getVelocity() const {
    const cpVect v = cpBodyGetVelocity(_body);
    return Vec2(static_cast<float>(v.x), static_cast<float>(v.y));
}

void PhysicsBody::setVelocity(const Vec2& velocity) {
    if (_dynamic && physics_points_are_finite(&velocity, 1)) cpBodySetVelocity(_body, cpv(velocity.x, velocity.y));
}

void PhysicsBody::followNode() {
    // While moveNode writes the node, a call back into here must not overwrite the simulated
    // position with a converted, rounded copy.
    if (_movingNode || !_node) return;
    Node* parent = _node->getParent();
    setPosition(parent ? parent->convertToWorldSpace(_node->getPosition()) : _node->getPosition());
}

void PhysicsBody::moveNode() {
    if (!_node || !_dynamic) return;
    _movingNode = true;
    Node* parent = _node->getParent();
    // The body's position is in scene coordinates, so it is converted into the parent's space; a
    // node without a parent takes it unchanged.
    _node->setPosition(parent ? parent->convertToNodeSpace(getPosition()) : getPosition());
    _node->setRotation(getRotation());
    _movingNode = false;
}

}  // namespace engine
