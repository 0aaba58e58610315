#pragma once

#include <string>

#include "engine/3d/Sprite3D.h"
#include "engine/physics3d/Physics3DComponent.h"
#include "engine/physics3d/Physics3DObject.h"

namespace engine {

// A 3D sprite moved by a rigid body of its own.
class PhysicsSprite3D : public Sprite3D {
public:
    // Null when the model does not load or the description makes no body.
    static PhysicsSprite3D* create(const std::string& modelPath, Physics3DRigidBodyDes* rigidDes,
                                   const Vec3& translateInPhysics = Vec3::ZERO,
                                   const Quaternion& rotInPhysics = Quaternion::zero());
    using Sprite3D::init;
    bool init(const std::string& modelPath, Physics3DRigidBodyDes* rigidDes, const Vec3& translateInPhysics,
              const Quaternion& rotInPhysics);

    Physics3DObject* getPhysicsObj() const { return _component->getPhysics3DObject(); }
    void syncPhysicsToNode() { _component->syncPhysicsToNode(); }
    void syncNodeToPhysics() { _component->syncNodeToPhysics(); }

private:
    Physics3DComponent* _component = nullptr;
};

}  // namespace engine
