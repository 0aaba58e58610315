#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/tilemap/TMXMapInfo.h"

// What the layer and map nodes of both tile map families do alike: a layer
// node is named and sized after its info, and a map holds one layer node per
// layer of its file as its children.

namespace engine {

// The layer's name, and its size in tiles times the tile size as its content size.
inline void show_tmx_layer(Node* layer, const TMXLayerInfo& info, const Size& tileSize) {
    layer->setName(info.name);
    layer->setContentSize(Size(info.layerSize.width * tileSize.width, info.layerSize.height * tileSize.height));
}

// A child of the map for each layer of the info that makes a node.
template <class Layer>
void add_tmx_layers(Node* map, const TMXMapInfo& info) {
    for (const TMXLayerInfo& layerInfo : info.layers)
        if (Layer* layer = Layer::create(layerInfo, info.tileSize)) map->addChild(layer);
}

// The map's first child layer of that name; null when it has none.
template <class Layer>
Layer* find_tmx_layer(const Node& map, const std::string& layerName) {
    for (Node* child : map.getChildren())
        if (auto* layer = dynamic_cast<Layer*>(child))
            if (layer->getLayerName() == layerName) return layer;
    return nullptr;
}

}  // namespace engine
