#pragma once

#include "engine/base/Ref.h"

namespace engine {

// The 3D physics world of a scene made with physics. It holds no bodies: no
// script can add one yet, so there is nothing to simulate.
class Physics3DWorld : public Ref {
public:
    static Physics3DWorld* create();
    bool init() { return true; }

    void setDebugDrawEnable(bool enabled) { _debugDraw = enabled; }
    bool isDebugDrawEnabled() const { return _debugDraw; }

private:
    bool _debugDraw = false;
};

}  // namespace engine
