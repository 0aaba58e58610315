/*
 * Builds the root node, with or without physics, and keeps the worlds, mesh and debug cameras it
 * uses. Simulation runs through callbacks scheduled under fixed keys: the 3D world's from
 * initialisation, the 2D world's on entering, and the mesh's once one is set.
 */
#include "engine/core/Scene.h"

#include "engine/core/Camera.h"
#include "engine/core/Director.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine {

namespace {
// Holds `object` in `slot` in place of what it held.
template <class T>
void hold(T*& slot, T* object) {
    // Retaining first means that storing the object already held cannot destroy it in between.
    if (object) object->retain();
    if (slot) slot->release();
    slot = object;
}
}  // namespace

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

Scene::~Scene() {
    // The type is spelled out because it cannot be deduced from a bare nullptr.
    hold<Physics3DWorld>(_physics3DWorld, nullptr);
    hold<Camera>(_physics3DDebugCamera, nullptr);
    hold<NavMesh>(_navMesh, nullptr);
    hold<Camera>(_navMeshDebugCamera, nullptr);
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Scene::initWithPhysics() {
    if (!init()) return false;
    _physicsWorld = std::make_unique<PhysicsWorld>(this);
    hold(_physics3DWorld, Physics3DWorld::create());
    if (!_physics3DWorld) return false;
    schedule([this](float dt) { _physics3DWorld->stepSimulate(dt); }, 0.0f, "physics3d");
    return true;
}

void Scene::onEnter() {
    Node::onEnter();
    if (_physicsWorld) schedule([this](float dt) { _physicsWorld->update(dt); }, 0.0f, "physics");
}

void Scene::setPhysics3DDebugCamera(Camera* camera) { hold(_physics3DDebugCamera, camera); }
void Scene::setNavMesh(NavMesh* navMesh) {
    hold(_navMesh, navMesh);
    // The callback reads _navMesh when it runs, so a replacement mesh is picked up by itself.
    // Without a mesh it has to be unscheduled, or it would call through null.
    if (_navMesh)
        schedule([this](float dt) { _navMesh->update(dt); }, 0.0f, "navmesh");
    else
        unschedule("navmesh");
}
void Scene::setNavMeshDebugCamera(Camera* camera) { hold(_navMeshDebugCamera, camera); }

}  // namespace engine
