#pragma once

#include <functional>

#include "engine/renderer/RenderCommand.h"

namespace engine {

// A function the renderer calls at the command's place in the frame; it may
// change any GL state.
class CustomCommand : public RenderCommand {
public:
    CustomCommand() : RenderCommand(Type::CUSTOM) {}

    void init(float globalZOrder) { _globalOrder = globalZOrder; }
    std::function<void()> func;
};

}  // namespace engine
