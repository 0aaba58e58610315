#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace engine {

class Camera;
class NavMesh;
class Physics3DWorld;
class PhysicsWorld;

// The root of a scene graph that the director runs; as big as the window.
// A scene made with physics owns a 2D world, stepped each frame while it
// runs, and holds a 3D one; it holds a reference on each of its meshes and
// debug cameras.
class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithPhysics();
    Scene();
    ~Scene() override;
    bool init() override;
    bool initWithPhysics();

    void onEnter() override;
    // Null for a scene made without physics.
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld.get(); }

    Physics3DWorld* getPhysics3DWorld() const { return _physics3DWorld; }
    void setPhysics3DDebugCamera(Camera* camera);
    void setNavMesh(NavMesh* navMesh);
    NavMesh* getNavMesh() const { return _navMesh; }
    void setNavMeshDebugCamera(Camera* camera);

private:
    std::unique_ptr<PhysicsWorld> _physicsWorld;
    Physics3DWorld* _physics3DWorld = nullptr;
    Camera* _physics3DDebugCamera = nullptr;
    NavMesh* _navMesh = nullptr;
    Camera* _navMeshDebugCamera = nullptr;
};

}  // namespace engine
