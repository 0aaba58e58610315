#pragma once

#include "engine/core/Node.h"

namespace engine {

class Camera;
class NavMesh;
class Physics3DWorld;

// The root of a scene graph that the director runs; as big as the window.
// It holds a reference on each of its worlds, meshes and debug cameras.
class Scene : public Node {
public:
    static Scene* create();
    // A scene with a 3D physics world of its own.
    static Scene* createWithPhysics();
    ~Scene() override;
    bool init() override;
    bool initWithPhysics();

    Physics3DWorld* getPhysics3DWorld() const { return _physics3DWorld; }
    void setPhysics3DDebugCamera(Camera* camera);
    void setNavMesh(NavMesh* navMesh);
    NavMesh* getNavMesh() const { return _navMesh; }
    void setNavMeshDebugCamera(Camera* camera);

private:
    Physics3DWorld* _physics3DWorld = nullptr;
    Camera* _physics3DDebugCamera = nullptr;
    NavMesh* _navMesh = nullptr;
    Camera* _navMeshDebugCamera = nullptr;
};

}  // namespace engine
