/*
 * Declares a layer that paints its content rectangle in one colour. The colour is set by create,
 * the blend can be replaced later, and draw combines both with the inherited size and opacity.
 */
#pragma once

#include "engine/base/BlendProtocol.h"
#include "engine/core/Layer.h"
#include "engine/renderer/PrimitiveCommand.h"

namespace engine {

// A layer filled with one colour.
class LayerColor : public Layer, public BlendProtocol {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    const Color4B& getColor() const { return _color; }

    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    // Two triangles over the content size.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    Color4B _color;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // Kept in the layer and not in draw, because the command is given a pointer to them.
    V3F_C4B_T2F _vertices[6];
    PrimitiveCommand _command{RenderCommand::Type::TRIANGLES};
};

}  // namespace engine
