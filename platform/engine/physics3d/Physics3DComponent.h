#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"

namespace engine {

class Physics3DObject;

// Ties a physics object to its node: the object joins the physics world of
// the scene the node enters, and each frame the node takes the object's place.
// The node's parent is taken as placed at the origin.
class Physics3DComponent : public Component {
public:
    static Physics3DComponent* create();
    // The object sits at `translateInPhysics`, turned by `rotInPhysics`, from
    // the node's origin; a zero quaternion means no turn.
    static Physics3DComponent* create(Physics3DObject* physicsObj, const Vec3& translateInPhysics = Vec3::ZERO,
                                      const Quaternion& rotInPhysics = Quaternion::zero());
    static const char* getPhysics3DComponentName() { return "___Physics3DComponent___"; }

    ~Physics3DComponent() override;
    bool init() override;

    void setPhysics3DObject(Physics3DObject* physicsObj);
    Physics3DObject* getPhysics3DObject() const { return _physicsObject; }
    void setTransformInPhysics(const Vec3& translateInPhysics, const Quaternion& rotInPhysics);

    // The node moved to where the object is, or the object to where the node is.
    void syncPhysicsToNode();
    void syncNodeToPhysics();

    void onEnter() override;
    void onExit() override;
    void update(float delta) override;

private:
    void leaveWorld();

    Physics3DObject* _physicsObject = nullptr;
    Vec3 _translateInPhysics;
    Quaternion _rotInPhysics;
};

}  // namespace engine
