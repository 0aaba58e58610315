#pragma once

#include "engine/core/Node.h"

namespace engine {

// The root of a scene graph that the director runs; as big as the window.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
