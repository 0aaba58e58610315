#include "engine/core/Scene.h"

#include "engine/core/Director.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

Scene* Scene::createWithPhysics() {
    Scene* scene = new Scene();
    if (!scene->initWithPhysics()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

Scene::Scene() = default;

Scene::~Scene() = default;

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Scene::initWithPhysics() {
    if (!init()) return false;
    _physicsWorld = std::make_unique<PhysicsWorld>(this);
    return true;
}

void Scene::onEnter() {
    Node::onEnter();
    if (_physicsWorld) schedule([this](float dt) { _physicsWorld->update(dt); }, 0.0f, "physics");
}

}  // namespace engine
