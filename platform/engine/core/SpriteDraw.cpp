/*
 * Turns the sprite's texture rectangle into one quad and queues it on the renderer. Without a
 * texture, a GL name for it or a program, nothing is queued.
 */
#include "engine/core/Sprite.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/Vertex.h"

namespace engine {

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!_texture) return;
    const unsigned int name = _texture->getName();
    GLProgram* program = programOrBuiltIn(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    if (!name || !program) return;
    const float texWidth = static_cast<float>(_texture->getPixelsWide());
    const float texHeight = static_cast<float>(_texture->getPixelsHigh());
    // Texture rows count from the image's top, as the rectangle's y does.
    const float left = _rect.origin.x / texWidth, right = (_rect.origin.x + _rect.size.width) / texWidth;
    // On a texture 64 high, a rectangle with y 16 and height 32 gives top 0.25 and bottom 0.75.
    const float top = _rect.origin.y / texHeight, bottom = (_rect.origin.y + _rect.size.height) / texHeight;
    const float width = _contentSize.width, height = _contentSize.height;
    // Opacity scales colour as well as alpha, as premultiplied blending needs.
    const Color4B color(_opacity, _opacity, _opacity, _opacity);
    _quad.bl = make_vertex(0, 0, color, left, bottom);
    _quad.br = make_vertex(width, 0, color, right, bottom);
    _quad.tl = make_vertex(0, height, color, left, top);
    _quad.tr = make_vertex(width, height, color, right, top);
    // The command and the quad it points to are members, so both outlive this call; the next
    // draw() overwrites them.
    _quadCommand.init(_globalZOrder, name, program, _blendFunc, &_quad, 1, transform);
    renderer->addCommand(&_quadCommand);
}

}  // namespace engine
