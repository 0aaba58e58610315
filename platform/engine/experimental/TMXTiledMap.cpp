#include "engine/experimental/TMXTiledMap.h"

#include "engine/tilemap/TMXLayer.h"

namespace engine {
namespace experimental {

TMXLayer* TMXLayer::create(const TMXLayerInfo& info, const Size& tileSize) {
    TMXLayer* layer = createAutoreleased<TMXLayer>();
    if (!layer) return nullptr;
    layer->_info = info;
    layer->setName(info.name);
    layer->setContentSize(Size(info.layerSize.width * tileSize.width, info.layerSize.height * tileSize.height));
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
    for (const TMXLayerInfo& layerInfo : info.layers)
        if (TMXLayer* layer = TMXLayer::create(layerInfo, info.tileSize)) map->addChild(layer);
    map->_info = std::move(info);
    return map;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& layerName) const {
    for (Node* child : getChildren())
        if (auto* layer = dynamic_cast<TMXLayer*>(child))
            if (layer->getLayerName() == layerName) return layer;
    return nullptr;
}

}  // namespace experimental
}  // namespace engine
