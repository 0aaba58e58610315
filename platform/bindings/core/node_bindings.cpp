/*
 * Exposes the scene tree to scripts: nodes, and the scenes, layers and cameras derived from them.
 * Most of the work is in the cc.Node table, which covers children, names and tags, transforms,
 * components, actions and the physics body. Other tables in this directory, such as those for
 * sprites, labels and menu items, name cc.Node as their parent, so an entry changed here changes
 * for their objects too. The derived tables here add little more than ways to create the object.
 */
#include "engine/core/Action.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/renderer/GLProgramState.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

// Overloaded members need a cast to pick each form, since the bare name has no single address. The
// two three-argument forms of addChild differ only in the last type: addChild(child, 2, 7) means
// the int form and addChild(child, 2, "hud") the string form. Likewise setPosition takes a Vec2 or
// two floats, and removeComponent a name or the component. For getChildren the const form is
// chosen, which returns a read-only reference. With its last argument left out, removeChild gets
// true.
const Class node_class = declare<Node>("cc.Node", "cc.Ref", {
    function<&Node::create>("create"),
    method<overload<void (Node::*)(Node*)>(&Node::addChild), overload<void (Node::*)(Node*, int)>(&Node::addChild),
           overload<void (Node::*)(Node*, int, int)>(&Node::addChild),
           overload<void (Node::*)(Node*, int, const std::string&)>(&Node::addChild)>("addChild"),
    method<&Node::removeChild>("removeChild", defaults(true)),
    method<&Node::removeFromParent>("removeFromParent"),
    method<&Node::removeAllChildren>("removeAllChildren"),
    method<overload<const Vector<Node*>& (Node::*)() const>(&Node::getChildren)>("getChildren"),
    method<&Node::getChildrenCount>("getChildrenCount"),
    method<&Node::getChildByTag>("getChildByTag"),
    method<&Node::getChildByName>("getChildByName"),
    method<&Node::getParent>("getParent"),
    method<&Node::setTag>("setTag"),
    method<&Node::getTag>("getTag"),
    method<&Node::setName>("setName"),
    method<&Node::getName>("getName"),
    method<&Node::getGLProgramState>("getGLProgramState"),
    method<&Node::setLocalZOrder>("setLocalZOrder"),
    method<&Node::getLocalZOrder>("getLocalZOrder"),
    method<overload<void (Node::*)(const Vec2&)>(&Node::setPosition),
           overload<void (Node::*)(float, float)>(&Node::setPosition)>("setPosition"),
    method<&Node::getContentSize>("getContentSize"),
    method<&Node::getAnchorPoint>("getAnchorPoint"),
    method<&Node::getPositionX>("getPositionX"),
    method<&Node::getPositionY>("getPositionY"),
    method<&Node::setPositionX>("setPositionX"),
    method<&Node::setPositionY>("setPositionY"),
    method<&Node::getOpacity>("getOpacity"),
    method<&Node::setVisible>("setVisible"),
    method<&Node::isVisible>("isVisible"),
    method<&Node::setScale>("setScale"),
    method<&Node::getScale>("getScale"),
    method<&Node::setScaleX>("setScaleX"),
    method<&Node::setScaleY>("setScaleY"),
    method<&Node::setPosition3D>("setPosition3D"),
    method<&Node::getPosition3D>("getPosition3D"),
    method<&Node::setRotation>("setRotation"),
    method<&Node::getRotation>("getRotation"),
    method<&Node::getRotationQuat>("getRotationQuat"),
    method<&Node::getNodeToParentAffineTransform>("getNodeToParentAffineTransform"),
    method<&Node::setUserObject>("setUserObject"),
    method<&Node::getUserObject>("getUserObject"),
    method<&Node::isRunning>("isRunning"),
    method<&Node::addComponent>("addComponent"),
    method<overload<bool (Node::*)(const std::string&)>(&Node::removeComponent),
           overload<bool (Node::*)(Component*)>(&Node::removeComponent)>("removeComponent"),
    method<&Node::getComponent>("getComponent"),
    method<&Node::runAction>("runAction"),
    method<&Node::stopAllActions>("stopAllActions"),
    method<&Node::getNumberOfRunningActions>("getNumberOfRunningActions"),
    method<&Node::setPhysicsBody>("setPhysicsBody"),
    method<&Node::getPhysicsBody>("getPhysicsBody"),
});
// A scene's kind is settled at creation: create and createWithPhysics are both static, and
// getPhysicsWorld then reads the world from the scene object.
const Class scene_class = declare<Scene>("cc.Scene", "cc.Node", {
    function<&Scene::create>("create"),
    function<&Scene::createWithPhysics>("createWithPhysics"),
    method<&Scene::getPhysicsWorld>("getPhysicsWorld"),
});
const Class layer_class = declare<Layer>("cc.Layer", "cc.Node", {function<&Layer::create>("create")});
const Class camera_class = declare<Camera>("cc.Camera", "cc.Node", {function<&Camera::create>("create")});

}  // namespace bindings::core
