#pragma once

#include "engine/core/Node.h"

namespace engine {

// A point of view in the scene graph. Nothing is drawn through it: the view
// shows the clear colour only, so a camera is a node that others can name.
class Camera : public Node {
public:
    static Camera* create();
};

}  // namespace engine
