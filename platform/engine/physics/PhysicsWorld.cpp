/*
 * Keeps a Chipmunk space in step with the bodies and joints that belong to the world. Membership
 * is recorded at once in the world's lists and in each object's world pointer, while adding or
 * removing bodies and shapes goes through whenUnlocked, which runs the change now or queues it
 * until the step ends. A queued change looks at the recorded membership when it runs, so the
 * latest state wins. update steps the space, empties the queue after each step and then moves the
 * nodes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <chipmunk/chipmunk.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {

namespace {
constexpr float kLongestStep = 1.0f / 60;
// A frame that stalled for long does not turn into thousands of steps.
constexpr int kMostStepsPerUpdate = 8;

bool in_space(cpBody* body, cpSpace* space) { return cpBodyGetSpace(body) == space; }
}  // namespace

PhysicsWorld::PhysicsWorld(Scene* scene) : _scene(scene), _space(cpSpaceNew()) {
    cpSpaceSetGravity(_space, cpv(0, -98));
    installContactHandler();
}

PhysicsWorld::~PhysicsWorld() {
    // Taking the shapes out ends their contacts; nobody hears of it any more.
    _destroying = true;
    // Queued changes hold a reference to their holder, so the queue is run down first to give
    // those back.
    runDeferred();
    // removeJoint erases from _joints, so the loop walks a copy.
    for (PhysicsJoint* joint : std::vector<PhysicsJoint*>(_joints)) removeJoint(joint);
    for (PhysicsBody* body : _bodies) {
        // With its world cleared the body counts as unwanted, and syncSpace takes it out before
        // the space is freed.
        body->setWorld(nullptr);
        syncSpace(body);
    }
    _bodies.clear();
    cpSpaceFree(_space);
}

Vec2 PhysicsWorld::getGravity() const {
    const cpVect g = cpSpaceGetGravity(_space);
    return Vec2(static_cast<float>(g.x), static_cast<float>(g.y));
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
    if (physics_points_are_finite(&gravity, 1)) cpSpaceSetGravity(_space, cpv(gravity.x, gravity.y));
}

bool PhysicsWorld::isLocked() const { return cpSpaceIsLocked(_space); }

// The holder is retained only when the change is queued; runDeferred releases it once the change
// has run.
void PhysicsWorld::whenUnlocked(Ref* holder, std::function<void()> change) {
    if (isLocked()) {
        if (holder) holder->retain();
        _deferred.emplace_back(holder, std::move(change));
        return;
    }
    change();
    // Taking shapes out can fire separate callbacks while the space is locked, and what their
    // listeners queued is run here.
    runDeferred();
}

void PhysicsWorld::runDeferred() {
    while (!_deferred.empty() && !isLocked()) {
        std::vector<std::pair<Ref*, std::function<void()>>> batch;
        // A change may queue further ones, which would upset a loop over _deferred itself. They
        // land in the emptied list and the outer loop takes them next.
        batch.swap(_deferred);
        for (auto& [holder, change] : batch) {
            change();
            if (holder) holder->release();
        }
    }
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body || body->getWorld() == this) return;
    if (PhysicsWorld* other = body->getWorld()) other->removeBody(body);
    _bodies.pushBack(body);
    body->setWorld(this);
    whenUnlocked(body, [this, body] { syncSpace(body); });
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body || body->getWorld() != this) return;
    body->setWorld(nullptr);
    // The list may hold the last reference, so this one keeps the body alive until syncSpace has
    // run or whenUnlocked has taken its own.
    body->retain();
    _bodies.eraseObject(body);
    whenUnlocked(body, [this, body] { syncSpace(body); });
    body->release();
}

// Compares what is wanted with what is there, so repeated calls do no harm. A body added and
// removed within one step is synced twice afterwards, and both times finds nothing to do.
void PhysicsWorld::syncSpace(PhysicsBody* body) {
    const bool wanted = body->getWorld() == this;
    const bool present = in_space(body->getChipmunkBody(), _space);
    if (wanted && !present) addToSpace(body);
    if (!wanted && present) removeFromSpace(body);
}

void PhysicsWorld::addToSpace(PhysicsBody* body) {
    cpSpaceAddBody(_space, body->getChipmunkBody());
    for (PhysicsShape* shape : body->getShapes())
        for (cpShape* part : shape->getChipmunkShapes()) cpSpaceAddShape(_space, part);
    // This body may be the second one a waiting joint needs.
    syncJoints();
}

// Constraints and shapes point to the body, so they leave before it. The space checks pass over a
// joint whose other body is outside.
void PhysicsWorld::removeFromSpace(PhysicsBody* body) {
    for (PhysicsJoint* joint : body->getJoints())
        if (cpConstraintGetSpace(joint->getChipmunkConstraint()) == _space)
            cpSpaceRemoveConstraint(_space, joint->getChipmunkConstraint());
    for (PhysicsShape* shape : body->getShapes())
        for (cpShape* part : shape->getChipmunkShapes())
            if (cpShapeGetSpace(part) == _space) cpSpaceRemoveShape(_space, part);
    cpSpaceRemoveBody(_space, body->getChipmunkBody());
}

void PhysicsWorld::addShapeToSpace(PhysicsShape* shape) {
    whenUnlocked(shape, [this, shape] {
        PhysicsBody* body = shape->getBody();
        // Checked when the change runs, since the shape may have lost its body while it waited.
        if (!body || body->getWorld() != this || !in_space(body->getChipmunkBody(), _space)) return;
        for (cpShape* part : shape->getChipmunkShapes())
            if (!cpShapeGetSpace(part)) cpSpaceAddShape(_space, part);
    });
}

void PhysicsWorld::bodyMoved(PhysicsBody* body) {
    // Chipmunk finds a static body's shapes where they were until told they moved.
    whenUnlocked(body, [this, body] {
        if (in_space(body->getChipmunkBody(), _space)) cpSpaceReindexShapesForBody(_space, body->getChipmunkBody());
    });
}

void PhysicsWorld::addJoint(PhysicsJoint* joint) {
    if (!joint || joint->getWorld() == this) return;
    if (PhysicsWorld* other = joint->getWorld()) other->removeJoint(joint);
    _joints.push_back(joint);
    joint->setWorld(this);
    // No holder is needed: the change reads _joints, which a removed joint has already left.
    whenUnlocked(nullptr, [this] { syncJoints(); });
}

void PhysicsWorld::removeJoint(PhysicsJoint* joint) {
    auto found = std::find(_joints.begin(), _joints.end(), joint);
    if (found == _joints.end()) return;
    _joints.erase(found);
    joint->setWorld(nullptr);
    // A joint leaves while its space steps only when one of its bodies is
    // outside the space, and then its constraint is outside too.
    if (cpConstraintGetSpace(joint->getChipmunkConstraint()) == _space)
        cpSpaceRemoveConstraint(_space, joint->getChipmunkConstraint());
}

void PhysicsWorld::syncJoints() {
    for (PhysicsJoint* joint : _joints) {
        cpConstraint* constraint = joint->getChipmunkConstraint();
        const bool wanted = in_space(joint->getBodyA()->getChipmunkBody(), _space) &&
                            in_space(joint->getBodyB()->getChipmunkBody(), _space);
        const bool present = cpConstraintGetSpace(constraint) == _space;
        if (wanted && !present) cpSpaceAddConstraint(_space, constraint);
        if (!wanted && present) cpSpaceRemoveConstraint(_space, constraint);
    }
}

void PhysicsWorld::update(float delta) {
    if (!(delta > 0) || !std::isfinite(delta)) return;
    // A delta of 0.04 s is 2.4 longest steps, rounded up to 3 steps of about 0.0133 s.
    const int steps = std::min(kMostStepsPerUpdate, static_cast<int>(std::ceil(delta / kLongestStep)));
    for (int i = 0; i < steps; ++i) {
        cpSpaceStep(_space, delta / steps);
        runDeferred();
    }
    // Walks a copy, so the loop stays valid if moving a node changes _bodies.
    for (PhysicsBody* body : Vector<PhysicsBody*>(_bodies)) body->moveNode();
}

}  // namespace engine
