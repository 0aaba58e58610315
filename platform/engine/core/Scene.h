#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace engine {

class PhysicsWorld;

// The root of a scene graph that the director runs; as big as the window.
// A scene made with physics owns a world, stepped each frame while it runs.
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

private:
    std::unique_ptr<PhysicsWorld> _physicsWorld;
};

}  // namespace engine
