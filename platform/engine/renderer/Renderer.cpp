/*
 * Turns the queued commands into GL draws. render() puts the queue in order, then collects quads
 * as world-space vertices in a batch; a primitive or custom command first has the waiting batch
 * flushed, so the drawing order holds. Quads and primitives share one vertex buffer, filled by
 * upload(), and quads also use an index buffer that bindQuadIndices() grows on demand.
 * Transforming on the CPU is what lets quads with different model-view matrices share a draw.
 */
#include "engine/renderer/Renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdint>

#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/PrimitiveCommand.h"
#include "engine/renderer/QuadCommand.h"

namespace engine {

namespace {

// Column-major product of the matrix and the point, with the point's w taken as 1: m[12] to m[14]
// are the translation. The resulting w is not computed; colour and texture coordinates pass
// through.
V3F_C4B_T2F transformed(const V3F_C4B_T2F& vertex, const Mat4& mv) {
    const float* m = mv.m;
    const Vec3& p = vertex.vertices;
    V3F_C4B_T2F out = vertex;
    out.vertices = Vec3(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                        m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
    return out;
}

// The pointers are offsets into the buffer bound to GL_ARRAY_BUFFER, so the vertex buffer must be
// bound first. Colour bytes are normalised: 255 reaches the shader as 1.0.
void point_attributes() {
    const auto stride = static_cast<GLsizei>(sizeof(V3F_C4B_T2F));
    glVertexAttribPointer(GL::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, vertices)));
    glVertexAttribPointer(GL::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(GL::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, texCoords)));
    GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
}

}  // namespace

Renderer::~Renderer() {
    // Deleting GL names needs a current context; without one the calls are skipped.
    if (!GL::isContextCurrent()) return;
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
}

void Renderer::addCommand(RenderCommand* command) { _queue.push_back(command); }

void Renderer::render() {
    _drawCount = 0;
    if (GL::isContextCurrent()) {
        const auto byGlobalOrder = [](const RenderCommand* a, const RenderCommand* b) {
            return a->getGlobalOrder() < b->getGlobalOrder();
        };
        // Most frames share one global Z: nothing to move.
        if (!std::is_sorted(_queue.begin(), _queue.end(), byGlobalOrder))
            std::stable_sort(_queue.begin(), _queue.end(), byGlobalOrder);
        for (RenderCommand* command : _queue) {
            switch (command->getType()) {
            case RenderCommand::Type::QUADS: addQuads(*static_cast<QuadCommand*>(command)); break;
            case RenderCommand::Type::TRIANGLES:
            case RenderCommand::Type::LINES:
                // Quads queued earlier must reach GL before this draw, or they would land on top
                // of it.
                flushQuads();
                drawPrimitives(*static_cast<PrimitiveCommand*>(command));
                break;
            case RenderCommand::Type::CUSTOM:
                flushQuads();
                if (auto& func = static_cast<CustomCommand*>(command)->func) func();
                // The command may have changed any GL state behind the cache.
                GL::invalidateStateCache();
                break;
            }
        }
        // The last batch has no later command to push it out.
        flushQuads();
    }
    _queue.clear();
}

void Renderer::addQuads(const QuadCommand& command) {
    if (!command.getProgram() || command.getQuadCount() == 0) return;
    // A batch has one texture, program and blend function, so the first command that differs
    // closes it. With the rest equal, textures 5, 5, 7 give two draws: the third command flushes
    // the first two.
    if (!_batch.empty() && (command.getTexture() != _batchTexture || command.getProgram() != _batchProgram ||
                            command.getBlendFunc() != _batchBlend))
        flushQuads();
    _batchTexture = command.getTexture();
    _batchProgram = command.getProgram();
    _batchBlend = command.getBlendFunc();
    const Mat4& mv = command.getModelView();
    const V3F_C4B_T2F_Quad* quads = command.getQuads();
    for (std::size_t i = 0; i < command.getQuadCount(); ++i) {
        _batch.push_back(transformed(quads[i].bl, mv));
        _batch.push_back(transformed(quads[i].br, mv));
        _batch.push_back(transformed(quads[i].tl, mv));
        _batch.push_back(transformed(quads[i].tr, mv));
    }
}

void Renderer::flushQuads() {
    if (_batch.empty()) return;
    // Each quad put in four vertices and takes six indices: 12 vertices are 3 quads, drawn with 18
    // indices.
    const std::size_t quads = _batch.size() / 4;
    _batchProgram->use(_projection);
    GL::bindTexture2D(_batchTexture);
    GL::blendFunc(_batchBlend.src, _batchBlend.dst);
    upload(_batch.data(), _batch.size());
    bindQuadIndices(quads);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++_drawCount;
    _batch.clear();
}

void Renderer::drawPrimitives(const PrimitiveCommand& command) {
    if (!command.getProgram() || command.getVertexCount() == 0) return;
    _scratch.clear();
    const Mat4& mv = command.getModelView();
    for (std::size_t i = 0; i < command.getVertexCount(); ++i)
        _scratch.push_back(transformed(command.getVertices()[i], mv));
    command.getProgram()->use(_projection);
    GL::blendFunc(command.getBlendFunc().src, command.getBlendFunc().dst);
    upload(_scratch.data(), _scratch.size());
    const GLenum mode = command.getType() == RenderCommand::Type::LINES ? GL_LINES : GL_TRIANGLES;
    glDrawArrays(mode, 0, static_cast<GLsizei>(_scratch.size()));
    ++_drawCount;
}

void Renderer::upload(const V3F_C4B_T2F* vertices, std::size_t count) {
    if (!_vertexBuffer) glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // A fresh store each time: GL need not wait for the last draw from it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(V3F_C4B_T2F)), vertices, GL_STREAM_DRAW);
    point_attributes();
}

// The indices depend on the quad's number alone, so the buffer is rewritten just when a batch
// exceeds what it holds. Growth at least doubles it: with 100 quads indexed, a batch of 101 makes
// room for 200, and later batches up to 200 merely bind it.
void Renderer::bindQuadIndices(std::size_t quads) {
    if (!_indexBuffer) glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    if (quads <= _indexedQuads) return;
    const std::size_t capacity = std::max<std::size_t>(quads, _indexedQuads * 2);
    std::vector<uint32_t> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
        const auto first = static_cast<uint32_t>(q * 4);
        // Two triangles with the same winding that share the edge from bottom right to top left:
        // quad 1 gives 4, 5, 6 and 7, 6, 5.
        const uint32_t corners[6] = {first, first + 1, first + 2, first + 3, first + 2, first + 1};
        std::copy(corners, corners + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    _indexedQuads = capacity;
}

}  // namespace engine
