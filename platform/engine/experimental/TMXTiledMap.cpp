/*
 * Builds a map node and its layers from a parsed map file, and answers lookups by layer name and
 * tile coordinate. A layer keeps its own copy of the layer info, so tile queries do not go back to
 * the map.
 */
#include "engine/experimental/TMXTiledMap.h"

#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXLayerNodes.h"

namespace engine {
namespace experimental {

TMXLayer* TMXLayer::create(const TMXLayerInfo& info, const Size& tileSize) {
    TMXLayer* layer = createAutoreleased<TMXLayer>();
    if (!layer) return nullptr;
    layer->_info = info;
    show_tmx_layer(layer, info, tileSize);
    return layer;
}

int TMXLayer::getTileGIDAt(const Vec2& tileCoordinate, TMXTileFlags* flags) const {
    return static_cast<int>(split_tile_flags(_info.gidAt(tileCoordinate.x, tileCoordinate.y), flags));
}

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    TMXMapInfo info;
    if (!info.parse(tmxFile)) return nullptr;
    TMXTiledMap* map = createAutoreleased<TMXTiledMap>();
    if (!map) return nullptr;
    // The layers are made from `info`, so this must come before it is moved into the map.
    add_tmx_layers<TMXLayer>(map, info);
    map->_info = std::move(info);
    return map;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& layerName) const {
    return find_tmx_layer<TMXLayer>(*this, layerName);
}

}  // namespace experimental
}  // namespace engine
