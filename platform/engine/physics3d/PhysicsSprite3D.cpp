/*
 * Sets up a node with a rigid body and the component that ties the two together, giving up at the
 * first part that fails.
 */
#include "engine/physics3d/PhysicsSprite3D.h"

#include "engine/platform/FileUtils.h"

namespace engine {

PhysicsSprite3D* PhysicsSprite3D::create(const std::string& modelPath, Physics3DRigidBodyDes* rigidDes,
                                         const Vec3& translateInPhysics, const Quaternion& rotInPhysics) {
    return createAutoreleased<PhysicsSprite3D>(modelPath, rigidDes, translateInPhysics, rotInPhysics);
}

bool PhysicsSprite3D::init(const std::string& modelPath, Physics3DRigidBodyDes* rigidDes,
                           const Vec3& translateInPhysics, const Quaternion& rotInPhysics) {
    if (modelPath.empty() || !FileUtils::getInstance()->isFileExist(modelPath)) return false;
    Physics3DRigidBody* body = Physics3DRigidBody::create(rigidDes);
    if (!body) return false;
    // Set only once the file and the body are there; the header's accessors dereference it
    // unchecked, so they need an init that got this far.
    _component = Physics3DComponent::create(body, translateInPhysics, rotInPhysics);
    return addComponent(_component);
}

}  // namespace engine
