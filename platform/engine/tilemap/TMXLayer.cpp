#include "engine/tilemap/TMXLayer.h"

namespace engine {

uint32_t split_tile_flags(uint32_t gid, TMXTileFlags* flags) {
    if (flags) *flags = static_cast<TMXTileFlags>(gid & kTMXFlipedAll);
    return gid & kTMXFlippedMask;
}

TMXLayer* TMXLayer::create(const TMXLayerInfo& info, const Size& tileSize) {
    TMXLayer* layer = createAutoreleased<TMXLayer>();
    if (!layer) return nullptr;
    layer->_info = info;
    layer->setName(info.name);
    layer->setContentSize(Size(info.layerSize.width * tileSize.width, info.layerSize.height * tileSize.height));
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
    for (const TMXLayerInfo& layerInfo : info.layers)
        if (TMXLayer* layer = TMXLayer::create(layerInfo, info.tileSize)) map->addChild(layer);
    map->setContentSize(Size(info.mapSize.width * info.tileSize.width, info.mapSize.height * info.tileSize.height));
    map->_info = std::move(info);
    return map;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& layerName) const {
    for (Node* child : getChildren())
        if (auto* layer = dynamic_cast<TMXLayer*>(child))
            if (layer->getLayerName() == layerName) return layer;
    return nullptr;
}

Value TMXTiledMap::getPropertiesForGID(int GID) const {
    const auto found = _info.tileProperties.find(GID);
    return found == _info.tileProperties.end() ? Value() : found->second;
}

}  // namespace engine
