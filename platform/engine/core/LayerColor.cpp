/*
 * Builds colour layers in steps: each fuller create calls the simpler one and passes a null result
 * on untouched.
 */
#include "engine/core/LayerColor.h"

namespace engine {

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* layer = create();
    if (layer) layer->_color = color;
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = create(color);
    // Replaces the window size that Layer::init sets.
    if (layer) layer->setContentSize(Size(width, height));
    return layer;
}

}  // namespace engine
