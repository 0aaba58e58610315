/*
 * Carries transforms between a node and a physics object that sits at a fixed offset from it.
 * Entering a scene with a 3D physics world adds the object there and places the node at once;
 * after that each update makes the node follow. syncNodeToPhysics goes the other way and runs only
 * when called from outside this class. The component retains its object and takes it out of its
 * world on exit, on replacement and on destruction.
 */
#include "engine/physics3d/Physics3DComponent.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/math/Mat4.h"
#include "engine/physics3d/Physics3DObject.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine {

namespace {
// Builds the translation times the turn, so the object turns about its own origin instead of
// swinging round the node's.
Mat4 offset_of(const Vec3& translate, const Quaternion& rotation) {
    Mat4 offset;
    Mat4::createTranslation(translate, &offset);
    const bool turned = rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f || rotation.w != 0.0f;
    if (turned) {
        Mat4 turn;
        Mat4::createRotation(rotation, &turn);
        offset.multiply(turn);
    }
    return offset;
}
}  // namespace

Physics3DComponent* Physics3DComponent::create() { return createAutoreleased<Physics3DComponent>(); }

Physics3DComponent* Physics3DComponent::create(Physics3DObject* physicsObj, const Vec3& translateInPhysics,
                                               const Quaternion& rotInPhysics) {
    Physics3DComponent* component = create();
    if (!component) return nullptr;
    // There is no owner yet, so no sync can run before the offset is set on the next line.
    component->setPhysics3DObject(physicsObj);
    component->setTransformInPhysics(translateInPhysics, rotInPhysics);
    return component;
}

Physics3DComponent::~Physics3DComponent() { setPhysics3DObject(nullptr); }

bool Physics3DComponent::init() {
    setName(getPhysics3DComponentName());
    return true;
}

void Physics3DComponent::setPhysics3DObject(Physics3DObject* physicsObj) {
    // Retained before the old object is released, so setting the same object again cannot destroy
    // it.
    if (physicsObj) physicsObj->retain();
    leaveWorld();
    if (_physicsObject) _physicsObject->release();
    _physicsObject = physicsObj;
    // An owner already running will not enter again by itself, so the new object joins the world
    // here.
    if (_owner && _owner->isRunning()) onEnter();
}

void Physics3DComponent::setTransformInPhysics(const Vec3& translateInPhysics, const Quaternion& rotInPhysics) {
    _translateInPhysics = translateInPhysics;
    _rotInPhysics = rotInPhysics;
}

void Physics3DComponent::syncPhysicsToNode() {
    if (!_owner || !_physicsObject) return;
    Mat4 offset = offset_of(_translateInPhysics, _rotInPhysics);
    offset.inverse();
    // The object's transform is the node's times the offset, so the inverse offset leads back.
    // With an offset of (0, 1, 0) and no turn, an object at (0, 5, 0) puts the node at (0, 4, 0).
    const Mat4 node = _physicsObject->getWorldTransform() * offset;
    Vec3 scale, translation;
    Quaternion rotation;
    // The scale is split off and dropped, so the node keeps its own.
    node.decompose(&scale, &rotation, &translation);
    _owner->setPosition3D(translation);
    _owner->setRotationQuat(rotation);
}

void Physics3DComponent::syncNodeToPhysics() {
    if (!_owner || !_physicsObject) return;
    // The cast below is valid only for this type.
    if (_physicsObject->getObjType() != Physics3DObject::PhysicsObjType::RIGID_BODY) return;
    Mat4 node;
    Mat4::createTranslation(_owner->getPosition3D(), &node);
    Mat4 turn;
    Mat4::createRotation(_owner->getRotationQuat(), &turn);
    node.multiply(turn);
    static_cast<Physics3DRigidBody*>(_physicsObject)->setWorldTransform(node * offset_of(_translateInPhysics, _rotInPhysics));
}

void Physics3DComponent::onEnter() {
    Scene* scene = _owner ? _owner->getScene() : nullptr;
    Physics3DWorld* world = scene ? scene->getPhysics3DWorld() : nullptr;
    // An object that is already in a world stays there and is not added twice.
    if (!world || !_physicsObject || _physicsObject->getPhysicsWorld()) return;
    world->addPhysics3DObject(_physicsObject);
    syncPhysicsToNode();
}

void Physics3DComponent::onExit() { leaveWorld(); }

void Physics3DComponent::update(float) { syncPhysicsToNode(); }

void Physics3DComponent::leaveWorld() {
    if (!_physicsObject) return;
    if (Physics3DWorld* world = _physicsObject->getPhysicsWorld()) world->removePhysics3DObject(_physicsObject);
}

}  // namespace engine
