#pragma once

#include "engine/base/Vector.h"
#include "engine/core/Layer.h"

namespace engine {

// Holds several layers and shows one of them at a time, as its only child.
class LayerMultiplex : public Layer {
public:
    // Shows the first layer; null for an empty list.
    static LayerMultiplex* createWithArray(const Vector<Layer*>& layers);

    // Shows layer n instead of the one shown; an index out of range changes nothing.
    void switchTo(int n);
    int getEnabledLayer() const { return _enabledLayer; }
    ssize_t getLayerCount() const { return _layers.size(); }

private:
    Vector<Layer*> _layers;
    int _enabledLayer = 0;
};

}  // namespace engine
