#pragma once

#include "engine/core/Node.h"

namespace engine {

// A window-sized node that input handling attaches to.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
