/*
 * Rebuilds the vertex buffers from the stored shapes on each draw and queues at most two commands,
 * triangles before lines. The commands receive raw pointers into the member vectors, so each
 * vector is filled completely before init, because growing it could move its storage.
 */
#include "engine/core/DrawNode.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Vertex.h"

namespace engine {

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    GLProgram* program = programOrBuiltIn(GLProgram::SHADER_NAME_POSITION_COLOR);
    if (!program) return;
    _triangleVertices.clear();
    for (const Vertex& v : _triangles)
        _triangleVertices.push_back(make_vertex(v.position.x, v.position.y, premultiplied(v.color, _opacity)));
    for (const Point& p : _points) {
        const Color4B color = premultiplied(p.color, _opacity);
        const float half = p.size / 2;
        const float x0 = p.position.x - half, x1 = p.position.x + half;
        const float y0 = p.position.y - half, y1 = p.position.y + half;
        // Two triangles share the diagonal from (x1, y0) to (x0, y1). A point at (10, 10) of size
        // 4 has half 2 and covers 8 to 12 on both axes.
        for (const auto& corner : {Vec2(x0, y0), Vec2(x1, y0), Vec2(x0, y1), Vec2(x1, y1), Vec2(x0, y1), Vec2(x1, y0)})
            _triangleVertices.push_back(make_vertex(corner.x, corner.y, color));
    }
    _lineVertices.clear();
    for (const Vertex& v : _lines)
        _lineVertices.push_back(make_vertex(v.position.x, v.position.y, premultiplied(v.color, _opacity)));
    if (!_triangleVertices.empty()) {
        _triangleCommand.init(_globalZOrder, program, _blendFunc, _triangleVertices.data(), _triangleVertices.size(),
                              transform);
        renderer->addCommand(&_triangleCommand);
    }
    if (!_lineVertices.empty()) {
        _lineCommand.init(_globalZOrder, program, _blendFunc, _lineVertices.data(), _lineVertices.size(), transform);
        renderer->addCommand(&_lineCommand);
    }
}

}  // namespace engine
