/*
 * Declares what the 3D physics world handles: a reference-counted base that gives access to a
 * Bullet collision object, and the rigid body built on it. A rigid body is described by a plain
 * struct, which create reads once. The base also remembers the object's world and its collision
 * callback, which receives the contact points as a collision info.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

class btCollisionObject;
class btMotionState;
class btRigidBody;

namespace engine {

class Physics3DObject;
class Physics3DShape;
class Physics3DWorld;

// One contact between two objects after a step, its points in both objects'
// frames.
struct Physics3DCollisionInfo {
    struct CollisionPoint {
        Vec3 localPositionOnA;
        Vec3 worldPositionOnA;
        Vec3 localPositionOnB;
        Vec3 worldPositionOnB;
        Vec3 worldNormalOnB;
    };
    // Plain pointers that hold no reference; a callback that keeps them for later must retain the
    // objects.
    Physics3DObject* objA = nullptr;
    Physics3DObject* objB = nullptr;
    std::vector<CollisionPoint> collisionPointList;
};

// Something a 3D physics world simulates.
class Physics3DObject : public Ref {
public:
    enum class PhysicsObjType { UNKNOWN, RIGID_BODY };
    using CollisionCallbackFunc = std::function<void(const Physics3DCollisionInfo&)>;

    // Fixed at construction, so callers can test it before casting down to the matching class.
    PhysicsObjType getObjType() const { return _type; }
    virtual Mat4 getWorldTransform() const = 0;
    virtual btCollisionObject* getbtObject() const = 0;

    // Called after each step in which the object touches another; the newest
    // callback replaces the one before.
    void setCollisionCallback(const CollisionCallbackFunc& callback) { _collisionCallback = callback; }
    const CollisionCallbackFunc& getCollisionCallback() const { return _collisionCallback; }
    // An empty callback converts to false, so setting an empty function turns the reports off.
    bool needCollisionCallback() const { return static_cast<bool>(_collisionCallback); }

    Physics3DWorld* getPhysicsWorld() const { return _world; }
    // Only records the world, without adding the object to it or retaining it. Physics3DComponent
    // reads the pointer to decide whether to add the object and which world to remove it from.
    void setPhysicsWorld(Physics3DWorld* world) { _world = world; }

protected:
    explicit Physics3DObject(PhysicsObjType type) : _type(type) {}

private:
    PhysicsObjType _type;
    CollisionCallbackFunc _collisionCallback;
    Physics3DWorld* _world = nullptr;
};

// The shape must be set, and the body takes its own reference to it, so the struct can go once
// create returns.
struct Physics3DRigidBodyDes {
    float mass = 0.0f;  // 0 makes the body static
    Vec3 localInertia;
    Physics3DShape* shape = nullptr;
    Mat4 originalTransform;
    bool disableSleep = false;
};

class Physics3DRigidBody : public Physics3DObject {
public:
    // Null without a shape.
    static Physics3DRigidBody* create(Physics3DRigidBodyDes* info);

    // Leaves the Bullet pointers null until init has run.
    Physics3DRigidBody() : Physics3DObject(PhysicsObjType::RIGID_BODY) {}
    ~Physics3DRigidBody() override;
    bool init(Physics3DRigidBodyDes* info);

    Mat4 getWorldTransform() const override;
    btCollisionObject* getbtObject() const override;
    btRigidBody* getRigidBody() const { return _body; }
    Physics3DShape* getCollisionShape() const { return _shape; }

    float getMass() const;
    void setLinearVelocity(const Vec3& velocity);
    Vec3 getLinearVelocity() const;
    void applyCentralImpulse(const Vec3& impulse);
    // Places the body, waking it.
    void setWorldTransform(const Mat4& transform);

private:
    // Created by init and deleted by the destructor along with the body, whereas the shape is
    // shared and only released.
    btMotionState* _motionState = nullptr;
    btRigidBody* _body = nullptr;
    Physics3DShape* _shape = nullptr;
};

}  // namespace engine
