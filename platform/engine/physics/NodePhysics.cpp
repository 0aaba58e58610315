// How a node carries its physics body into the world of its scene.
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// The search starts at the node itself and goes on past a scene that has no physics world, so the
// nearest scene with one wins.
PhysicsWorld* world_above(Node* node) {
    for (; node; node = node->getParent())
        if (auto* scene = dynamic_cast<Scene*>(node))
            if (PhysicsWorld* world = scene->getPhysicsWorld()) return world;
    return nullptr;
}
}  // namespace

void Node::setPhysicsBody(PhysicsBody* body) {
    if (body == _physicsBody) return;
    if (body && body->getNode()) body->getNode()->setPhysicsBody(nullptr);
    if (_physicsBody) {
        // This goes before the release, because leaving the world still needs the body and its
        // world pointer.
        leavePhysicsWorld();
        _physicsBody->setNode(nullptr);
        _physicsBody->release();
    }
    _physicsBody = body;
    if (!body) return;
    body->retain();
    body->setNode(this);
    if (_running) joinPhysicsWorld();
}

void Node::followedByPhysicsBody() { _physicsBody->followNode(); }

void Node::joinPhysicsWorld() {
    if (!_physicsBody) return;
    if (PhysicsWorld* world = world_above(this)) {
        // The body takes the node's place before it enters the world, so it does not start from an
        // old position.
        _physicsBody->followNode();
        world->addBody(_physicsBody);
    }
}

void Node::leavePhysicsWorld() {
    if (!_physicsBody) return;
    // The world comes from the body and not from the node's parents, so this works whatever the
    // node's parent is by now.
    if (PhysicsWorld* world = _physicsBody->getWorld()) world->removeBody(_physicsBody);
}

}  // namespace engine
