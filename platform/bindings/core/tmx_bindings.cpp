/*
 * Exposes tile maps to scripts as kinds of cc.Node. A script creates the map, then asks it for a
 * layer, whose name and size the layer table reads.
 */
#include "engine/tilemap/TMXLayer.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class tmx_layer_class = declare<TMXLayer>("cc.TMXLayer", "cc.Node", {
    method<&TMXLayer::getLayerName>("getLayerName"),
    method<&TMXLayer::getLayerSize>("getLayerSize"),
});

const Class tmx_tiled_map_class = declare<TMXTiledMap>("cc.TMXTiledMap", "cc.Node", {
    function<&TMXTiledMap::create>("create"),
    method<&TMXTiledMap::getLayer>("getLayer"),
    method<&TMXTiledMap::getMapSize>("getMapSize"),
    method<&TMXTiledMap::getTileSize>("getTileSize"),
});

}  // namespace bindings::core
