/*
 * Draws the laid-out text as one textured quad spanning the content size, or nothing when the
 * layout left no texture, the texture has no GL name or the program is unavailable.
 */
#include "engine/core/Label.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/Vertex.h"

namespace engine {

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!_glyphs) return;
    const unsigned int name = _glyphs->getName();
    GLProgram* program = programOrBuiltIn(GLProgram::SHADER_NAME_POSITION_TEXTURE_A8_COLOR);
    if (!name || !program) return;
    const Color4B color(255, 255, 255, _opacity);
    const float width = _contentSize.width, height = _contentSize.height;
    // The image's rows run from the top, so the bottom corners take texture coordinate 1 and the
    // top corners 0.
    _quad.bl = make_vertex(0, 0, color, 0, 1);
    _quad.br = make_vertex(width, 0, color, 1, 1);
    _quad.tl = make_vertex(0, height, color, 0, 0);
    _quad.tr = make_vertex(width, height, color, 1, 0);
    // The command refers to the quad by address; both are members so that they outlast this call.
    _quadCommand.init(_globalZOrder, name, program, BlendFunc::ALPHA_NON_PREMULTIPLIED, &_quad, 1, transform);
    renderer->addCommand(&_quadCommand);
}

}  // namespace engine
