/*
 * Keeps the whole list in _layers while the enabled layer alone is attached as a child.
 */
#include "engine/core/LayerMultiplex.h"

namespace engine {

LayerMultiplex* LayerMultiplex::createWithArray(const Vector<Layer*>& layers) {
    if (layers.empty()) return nullptr;
    LayerMultiplex* multiplex = createAutoreleased<LayerMultiplex>();
    if (!multiplex) return nullptr;
    multiplex->_layers = layers;
    multiplex->addChild(layers.at(0));
    return multiplex;
}

void LayerMultiplex::switchTo(int n) {
    if (n < 0 || n >= _layers.size() || n == _enabledLayer) return;
    // Must run before _enabledLayer changes. The removed layer stays in _layers, so a later switch
    // can attach it again.
    removeChild(_layers.at(_enabledLayer), true);
    _enabledLayer = n;
    addChild(_layers.at(n));
}

}  // namespace engine
