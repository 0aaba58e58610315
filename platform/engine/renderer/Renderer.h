#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Types.h"
#include "engine/base/V3F_C4B_T2F.h"
#include "engine/math/Mat4.h"

namespace engine {

class GLProgram;
class PrimitiveCommand;
class QuadCommand;
class RenderCommand;

// The frame's queue of render commands, filled by the visit and run in the
// same frame by global Z, then queue order. Vertices go to GL in world
// coordinates through one streamed buffer object; consecutive quads of one
// texture, program and blend function go out as one draw.
class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void addCommand(RenderCommand* command);
    void setProjection(const Mat4& projection) { _projection = projection; }
    const Mat4& getProjection() const { return _projection; }

    // Runs the queue and empties it; without a current context it only empties it.
    void render();
    // Draws that went to GL in the last render().
    std::size_t getDrawCount() const { return _drawCount; }

private:
    void addQuads(const QuadCommand& command);
    void flushQuads();
    void drawPrimitives(const PrimitiveCommand& command);
    void upload(const V3F_C4B_T2F* vertices, std::size_t count);
    void bindQuadIndices(std::size_t quads);

    std::vector<RenderCommand*> _queue;
    Mat4 _projection;

    // The batch of quads waiting to go out, in world coordinates.
    std::vector<V3F_C4B_T2F> _batch;
    unsigned int _batchTexture = 0;
    GLProgram* _batchProgram = nullptr;
    BlendFunc _batchBlend{1, 0};
    std::vector<V3F_C4B_T2F> _scratch;

    unsigned int _vertexBuffer = 0;
    unsigned int _indexBuffer = 0;
    std::size_t _indexedQuads = 0;
    std::size_t _drawCount = 0;
};

}  // namespace engine
