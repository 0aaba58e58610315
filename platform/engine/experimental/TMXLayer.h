#pragma once

#include "engine/core/Node.h"
#include "engine/tilemap/TMXMapInfo.h"

namespace engine {
namespace experimental {

// One layer of a tiled map, drawn as a single batch.
class TMXLayer : public Node {
public:
    static TMXLayer* create(const TMXLayerInfo& info, const Size& tileSize);

    // The tile's GID without its flag bits, which go to `flags`; 0 outside the layer.
    int getTileGIDAt(const Vec2& tileCoordinate, TMXTileFlags* flags = nullptr) const;
    const std::string& getLayerName() const { return _info.name; }
    const Size& getLayerSize() const { return _info.layerSize; }

private:
    TMXLayerInfo _info;
};

}  // namespace experimental
}  // namespace engine
