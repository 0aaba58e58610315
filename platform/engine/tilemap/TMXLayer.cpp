/*
 * Turns a parsed map into nodes. The map's create parses the file, gives each layer of the result
 * its own node, and keeps the parsed info for later property lookups. A layer works on its own
 * copy of the tiles, so setting tiles on it leaves the map's info as it was read.
 */
#include "engine/tilemap/TMXLayer.h"

#include "engine/tilemap/TMXLayerNodes.h"

namespace engine {

// A GID of 0x80000005 gives the flag 0x80000000 and returns 5.
uint32_t split_tile_flags(uint32_t gid, TMXTileFlags* flags) {
    if (flags) *flags = static_cast<TMXTileFlags>(gid & kTMXFlipedAll);
    return gid & kTMXFlippedMask;
}

TMXLayer* TMXLayer::create(const TMXLayerInfo& info, const Size& tileSize) {
    TMXLayer* layer = createAutoreleased<TMXLayer>();
    if (!layer) return nullptr;
    layer->_info = info;
    show_tmx_layer(layer, info, tileSize);
    return layer;
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tileCoordinate, TMXTileFlags* flags) const {
    return split_tile_flags(_info.gidAt(tileCoordinate.x, tileCoordinate.y), flags);
}

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    TMXMapInfo info;
    if (!info.parse(tmxFile)) return nullptr;
    TMXTiledMap* map = createAutoreleased<TMXTiledMap>();
    if (!map) return nullptr;
    add_tmx_layers<TMXLayer>(map, info);
    map->setContentSize(Size(info.mapSize.width * info.tileSize.width, info.mapSize.height * info.tileSize.height));
    // The move comes last because the layers and the content size are read from `info` above.
    map->_info = std::move(info);
    return map;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& layerName) const {
    return find_tmx_layer<TMXLayer>(*this, layerName);
}

Value TMXTiledMap::getPropertiesForGID(int GID) const {
    const auto found = _info.tileProperties.find(GID);
    return found == _info.tileProperties.end() ? Value() : found->second;
}

}  // namespace engine
