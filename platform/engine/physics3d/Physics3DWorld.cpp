/*
 * Runs a Bullet dynamics world and turns its results into engine types. An added object is
 * registered with Bullet, told its world and held in _objects; removal undoes the three together,
 * so they must stay in step. A simulation step first moves the bodies, then gathers the touching
 * pairs from Bullet's dispatcher and only afterwards calls the objects' callbacks. The way back
 * from a Bullet object to the engine's is its user pointer.
 */
#include "engine/physics3d/Physics3DWorld.h"

#include <btBulletDynamicsCommon.h>

#include "engine/base/Create.h"
#include "engine/physics3d/bullet_math.h"

namespace engine {

// Member order matters: the world points to the other four, so it is declared last, which makes it
// the last built and the first destroyed.
struct Physics3DWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

namespace {
constexpr float kFixedStep = 1.0f / 60.0f;
// One call covers at most 10/60 of a second; Bullet drops the rest. A dt of 0.5 asks for 30 steps
// and gets 10, while a dt of 0.01 runs none by itself and is carried over to the next call.
constexpr int kMaxSubSteps = 10;

Physics3DObject* object_of(const btCollisionObject* object) {
    return object ? static_cast<Physics3DObject*>(object->getUserPointer()) : nullptr;
}

// A contact held for delivery: its objects stay alive while callbacks run,
// whatever a callback removes.
struct HeldCollision {
    Physics3DCollisionInfo info;

    explicit HeldCollision(Physics3DCollisionInfo collision) : info(std::move(collision)) {
        info.objA->retain();
        info.objB->retain();
    }
    // A copy would release both objects a second time without having retained them.
    HeldCollision(const HeldCollision&) = delete;
    HeldCollision& operator=(const HeldCollision&) = delete;
    ~HeldCollision() {
        info.objA->release();
        info.objB->release();
    }
};
}  // namespace

Physics3DWorld* Physics3DWorld::create() { return createAutoreleased<Physics3DWorld>(); }

Physics3DWorld::Physics3DWorld() : _bullet(std::make_unique<Bullet>()) {}

// Runs while the Bullet world still exists, and clears the world pointer of objects that outlive
// this one.
Physics3DWorld::~Physics3DWorld() { removeAllPhysics3DObjects(); }

bool Physics3DWorld::init() {
    setGravity(Vec3(0.0f, -9.8f, 0.0f));
    return true;
}

void Physics3DWorld::setGravity(const Vec3& gravity) { _bullet->world.setGravity(bullet::to_bt(gravity)); }

Vec3 Physics3DWorld::getGravity() const { return bullet::from_bt(_bullet->world.getGravity()); }

void Physics3DWorld::addPhysics3DObject(Physics3DObject* object) {
    // An object already in a world, this one included, is left alone, so adding it twice has no
    // effect.
    if (!object || object->getPhysicsWorld()) return;
    if (object->getObjType() == Physics3DObject::PhysicsObjType::RIGID_BODY)
        _bullet->world.addRigidBody(static_cast<Physics3DRigidBody*>(object)->getRigidBody());
    else
        _bullet->world.addCollisionObject(object->getbtObject());
    object->setPhysicsWorld(this);
    _objects.pushBack(object);
}

void Physics3DWorld::removePhysics3DObject(Physics3DObject* object) {
    if (!object || object->getPhysicsWorld() != this) return;
    if (object->getObjType() == Physics3DObject::PhysicsObjType::RIGID_BODY)
        _bullet->world.removeRigidBody(static_cast<Physics3DRigidBody*>(object)->getRigidBody());
    else
        _bullet->world.removeCollisionObject(object->getbtObject());
    object->setPhysicsWorld(nullptr);
    // Comes last because it may drop the final reference to the object.
    _objects.eraseObject(object);
}

// The loop ends only because a held object has this world as its own; removePhysics3DObject would
// otherwise return without shrinking the list.
void Physics3DWorld::removeAllPhysics3DObjects() {
    while (!_objects.empty()) removePhysics3DObject(_objects.back());
}

void Physics3DWorld::stepSimulate(float dt) {
    _bullet->world.stepSimulation(dt, kMaxSubSteps, kFixedStep);
    deliverCollisions();
}

void Physics3DWorld::deliverCollisions() {
    btCollisionDispatcher& dispatcher = _bullet->dispatcher;
    std::vector<std::unique_ptr<HeldCollision>> collisions;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        // A manifold can exist for a pair that is merely close, with no contact point.
        if (manifold->getNumContacts() == 0) continue;
        Physics3DCollisionInfo info;
        info.objA = object_of(manifold->getBody0());
        info.objB = object_of(manifold->getBody1());
        if (!info.objA || !info.objB) continue;
        // One object asking is enough to report the pair; both objects' callbacks are then called
        // where set.
        if (!info.objA->needCollisionCallback() && !info.objB->needCollisionCallback()) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            info.collisionPointList.push_back({bullet::from_bt(point.m_localPointA),
                                               bullet::from_bt(point.getPositionWorldOnA()),
                                               bullet::from_bt(point.m_localPointB),
                                               bullet::from_bt(point.getPositionWorldOnB()),
                                               bullet::from_bt(point.m_normalWorldOnB)});
        }
        collisions.push_back(std::make_unique<HeldCollision>(std::move(info)));
    }
    // Callbacks run after the walk: one may add, remove or replace anything.
    for (const auto& held : collisions) {
        for (Physics3DObject* object : {held->info.objA, held->info.objB}) {
            // Copied, so that a callback may replace the one set on its object while it is still
            // running.
            const Physics3DObject::CollisionCallbackFunc callback = object->getCollisionCallback();
            if (callback) callback(held->info);
        }
    }
}

bool Physics3DWorld::rayCast(const Vec3& startPos, const Vec3& endPos, HitResult* result) const {
    const btVector3 from = bullet::to_bt(startPos);
    const btVector3 to = bullet::to_bt(endPos);
    btCollisionWorld::ClosestRayResultCallback closest(from, to);
    _bullet->world.rayTest(from, to, closest);
    if (!closest.hasHit()) return false;
    if (result) {
        result->hitPosition = bullet::from_bt(closest.m_hitPointWorld);
        result->hitNormal = bullet::from_bt(closest.m_hitNormalWorld);
        // Null when the Bullet object hit has no user pointer; the hit still counts.
        result->hitObj = object_of(closest.m_collisionObject);
    }
    return true;
}

}  // namespace engine
