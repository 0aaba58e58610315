/*
 * Turns the layer's colour, opacity and size into six vertices on every draw and hands them to the
 * renderer as one command. An alpha of 200 at opacity 128 becomes 200 * 128 / 255 = 100.
 */
#include "engine/core/LayerColor.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Vertex.h"

namespace engine {

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    GLProgram* program = programOrBuiltIn(GLProgram::SHADER_NAME_POSITION_COLOR);
    if (!program) return;
    // The layer's blend takes straight colour, its alpha times the opacity.
    const Color4B color(_color.r, _color.g, _color.b, static_cast<uint8_t>(_color.a * _opacity / 255));
    const float width = _contentSize.width, height = _contentSize.height;
    _vertices[0] = make_vertex(0, 0, color);
    _vertices[1] = make_vertex(width, 0, color);
    _vertices[2] = make_vertex(0, height, color);
    _vertices[3] = make_vertex(width, height, color);
    // The second triangle reuses corners 1 and 2, so the two meet along that diagonal without a
    // gap.
    _vertices[4] = _vertices[2];
    _vertices[5] = _vertices[1];
    _command.init(_globalZOrder, program, _blendFunc, _vertices, 6, transform);
    renderer->addCommand(&_command);
}

}  // namespace engine
