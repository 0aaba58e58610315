/*
 * Creates gradient layers and stores their two colours and vector. The two-colour form passes (0,
 * -1), the value the field starts with.
 */
#include "engine/core/LayerGradient.h"

namespace engine {

LayerGradient* LayerGradient::create() { return createAutoreleased<LayerGradient>(); }

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2(0, -1));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    LayerGradient* layer = create();
    if (!layer) return nullptr;
    layer->_startColor = start;
    layer->_endColor = end;
    layer->_vector = vector;
    return layer;
}

}  // namespace engine
