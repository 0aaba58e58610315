/*
 * Builds the class tables that expose the 3D physics types to scripts and gathers them into one
 * module. Each table pairs script names with pointers to engine members and gives its base class
 * as a string. The tables sit in an unnamed namespace, so other files reach them only through the
 * addresses held by physics3d_module.
 */
#include "engine/physics3d/Physics3DComponent.h"
#include "engine/physics3d/Physics3DObject.h"
#include "engine/physics3d/Physics3DShape.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/PhysicsSprite3D.h"
#include "platform/bindings/modules.h"

namespace bindings {

namespace {

using namespace engine;

// The two create calls are bound with function because they make a shape, while getShapeType needs
// an existing one and is bound with method.
const Class physics3d_shape_class = declare<Physics3DShape>("cc.Physics3DShape", "cc.Ref", {
    function<&Physics3DShape::createBox>("createBox"),
    function<&Physics3DShape::createSphere>("createSphere"),
    method<&Physics3DShape::getShapeType>("getShapeType"),
});

// The rigid body table below repeats this script name as its base, so the two strings must change
// together.
const Class physics3d_object_class = declare<Physics3DObject>("cc.Physics3DObject", "cc.Ref", {
    method<&Physics3DObject::getObjType>("getObjType"),
    method<&Physics3DObject::getWorldTransform>("getWorldTransform"),
    method<&Physics3DObject::needCollisionCallback>("needCollisionCallback"),
    method<&Physics3DObject::getPhysicsWorld>("getPhysicsWorld"),
});

const Class physics3d_rigid_body_class = declare<Physics3DRigidBody>("cc.Physics3DRigidBody", "cc.Physics3DObject", {
    method<&Physics3DRigidBody::getMass>("getMass"),
    method<&Physics3DRigidBody::setLinearVelocity>("setLinearVelocity"),
    method<&Physics3DRigidBody::getLinearVelocity>("getLinearVelocity"),
    method<&Physics3DRigidBody::applyCentralImpulse>("applyCentralImpulse"),
    method<&Physics3DRigidBody::getCollisionShape>("getCollisionShape"),
});

const Class physics3d_world_class = declare<Physics3DWorld>("cc.Physics3DWorld", "cc.Ref", {
    method<&Physics3DWorld::addPhysics3DObject>("addPhysics3DObject"),
    method<&Physics3DWorld::removePhysics3DObject>("removePhysics3DObject"),
    method<&Physics3DWorld::removeAllPhysics3DObjects>("removeAllPhysics3DObjects"),
    method<&Physics3DWorld::stepSimulate>("stepSimulate"),
    method<&Physics3DWorld::setGravity>("setGravity"),
    method<&Physics3DWorld::getGravity>("getGravity"),
    method<&Physics3DWorld::setDebugDrawEnable>("setDebugDrawEnable"),
    method<&Physics3DWorld::isDebugDrawEnabled>("isDebugDrawEnabled"),
});

// The sync methods are bound here and again on cc.PhysicsSprite3D, because that class derives from
// cc.Node and shares no table with the component.
const Class physics3d_component_class = declare<Physics3DComponent>("cc.Physics3DComponent", "cc.Component", {
    function<&Physics3DComponent::getPhysics3DComponentName>("getPhysics3DComponentName"),
    method<&Physics3DComponent::getPhysics3DObject>("getPhysics3DObject"),
    method<&Physics3DComponent::setPhysics3DObject>("setPhysics3DObject"),
    method<&Physics3DComponent::setTransformInPhysics>("setTransformInPhysics"),
    method<&Physics3DComponent::syncPhysicsToNode>("syncPhysicsToNode"),
    method<&Physics3DComponent::syncNodeToPhysics>("syncNodeToPhysics"),
});

const Class physics_sprite3d_class = declare<PhysicsSprite3D>("cc.PhysicsSprite3D", "cc.Node", {
    method<&PhysicsSprite3D::getPhysicsObj>("getPhysicsObj"),
    method<&PhysicsSprite3D::syncPhysicsToNode>("syncPhysicsToNode"),
    method<&PhysicsSprite3D::syncNodeToPhysics>("syncNodeToPhysics"),
});

}  // namespace

// The object table comes before the rigid body table that names it as base. A new table has to be
// added to this list too, since nothing else refers to the tables.
const Module physics3d_module{"cc", "lua_engine_physics3d",
                              {&physics3d_shape_class, &physics3d_object_class, &physics3d_rigid_body_class,
                               &physics3d_world_class, &physics3d_component_class, &physics_sprite3d_class}};

}  // namespace bindings
