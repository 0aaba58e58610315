#pragma once

namespace engine {

// One entry of the renderer's queue. The renderer runs its queue by global Z,
// then in queue order; a command must live until the frame is drawn.
class RenderCommand {
public:
    enum class Type { CUSTOM, QUADS, TRIANGLES, LINES };

    Type getType() const { return _type; }
    float getGlobalOrder() const { return _globalOrder; }

protected:
    explicit RenderCommand(Type type) : _type(type) {}
    ~RenderCommand() = default;

    Type _type;
    float _globalOrder = 0.0f;
};

}  // namespace engine
