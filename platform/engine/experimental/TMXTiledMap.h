#pragma once

#include "engine/core/Node.h"
#include "engine/experimental/TMXLayer.h"

namespace engine {
namespace experimental {

// A tiled map whose layers are experimental::TMXLayer nodes, its children.
class TMXTiledMap : public Node {
public:
    // Null when the file cannot be read as an orthogonal map.
    static TMXTiledMap* create(const std::string& tmxFile);

    TMXLayer* getLayer(const std::string& layerName) const;
    const Size& getMapSize() const { return _info.mapSize; }

private:
    TMXMapInfo _info;
};

}  // namespace experimental
}  // namespace engine
