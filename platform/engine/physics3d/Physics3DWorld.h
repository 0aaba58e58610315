#pragma once

#include <memory>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/math/Vec3.h"
#include "engine/physics3d/Physics3DObject.h"

class btDiscreteDynamicsWorld;

namespace engine {

// The 3D physics world of a scene made with physics, over Bullet's discrete
// dynamics world. It holds a reference on each object added to it.
class Physics3DWorld : public Ref {
public:
    struct HitResult {
        Vec3 hitPosition;
        Vec3 hitNormal;
        Physics3DObject* hitObj = nullptr;
    };

    static Physics3DWorld* create();
    Physics3DWorld();
    ~Physics3DWorld() override;
    bool init();

    void setGravity(const Vec3& gravity);
    Vec3 getGravity() const;

    // An object belongs to one world at a time.
    void addPhysics3DObject(Physics3DObject* object);
    void removePhysics3DObject(Physics3DObject* object);
    void removeAllPhysics3DObjects();

    // Advances by `dt` seconds in fixed sixtieths, then calls the collision
    // callbacks of the objects that touch.
    void stepSimulate(float dt);

    // The nearest object the segment meets: true with `result` filled in,
    // or false with `result` as it was.
    bool rayCast(const Vec3& startPos, const Vec3& endPos, HitResult* result) const;

    void setDebugDrawEnable(bool enabled) { _debugDraw = enabled; }
    bool isDebugDrawEnabled() const { return _debugDraw; }

private:
    void deliverCollisions();

    struct Bullet;
    std::unique_ptr<Bullet> _bullet;
    Vector<Physics3DObject*> _objects;
    bool _debugDraw = false;
};

}  // namespace engine
