#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/physics3d/Physics3DComponent.h"
#include "engine/physics3d/Physics3DObject.h"

namespace engine {

// A model node moved by a rigid body of its own. The model file is checked,
// not drawn: this engine draws no 3D meshes.
class PhysicsSprite3D : public Node {
public:
    // Null when the model cannot be found or the description makes no body.
    static PhysicsSprite3D* create(const std::string& modelPath, Physics3DRigidBodyDes* rigidDes,
                                   const Vec3& translateInPhysics = Vec3::ZERO,
                                   const Quaternion& rotInPhysics = Quaternion::zero());
    using Node::init;
    bool init(const std::string& modelPath, Physics3DRigidBodyDes* rigidDes, const Vec3& translateInPhysics,
              const Quaternion& rotInPhysics);

    Physics3DObject* getPhysicsObj() const { return _component->getPhysics3DObject(); }
    void syncPhysicsToNode() { _component->syncPhysicsToNode(); }
    void syncNodeToPhysics() { _component->syncNodeToPhysics(); }

private:
    Physics3DComponent* _component = nullptr;
};

}  // namespace engine
