#pragma once

#include <cstdint>

#include "engine/core/Node.h"
#include "engine/renderer/CustomCommand.h"

namespace engine {

// A node that scripts draw with GL: each visit queues one custom command,
// and when the renderer runs it the node's draw handler (GL_NODE_RENDER in
// the handler manager) gets the node's model-view and the visit's flags.
class GLNode : public Node {
public:
    static GLNode* create();

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void runDrawHandler(const Mat4& transform, uint32_t flags);

private:
    CustomCommand _customCommand;
};

}  // namespace engine
