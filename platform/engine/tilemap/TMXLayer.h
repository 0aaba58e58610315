#pragma once

#include "engine/core/Node.h"
#include "engine/tilemap/TMXMapInfo.h"

namespace engine {

// One layer of a tiled map: a GID per tile, column x and row y from the top.
class TMXLayer : public Node {
public:
    static TMXLayer* create(const TMXLayerInfo& info, const Size& tileSize);

    // The tile's GID without its flag bits, which go to `flags`; 0 outside the layer.
    uint32_t getTileGIDAt(const Vec2& tileCoordinate, TMXTileFlags* flags = nullptr) const;
    // Copies width x height GIDs from `gids`.
    void setTiles(const uint32_t* gids) { _info.setTiles(gids); }

    const std::string& getLayerName() const { return _info.name; }
    const Size& getLayerSize() const { return _info.layerSize; }
    ValueMap& getProperties() { return _info.properties; }

private:
    TMXLayerInfo _info;
};

// A map read from a .tmx file; its layers are its children.
class TMXTiledMap : public Node {
public:
    // Null when the file cannot be read as an orthogonal map.
    static TMXTiledMap* create(const std::string& tmxFile);

    TMXLayer* getLayer(const std::string& layerName) const;
    // The properties of a tile of the tilesets; an empty value when it has none.
    Value getPropertiesForGID(int GID) const;

    const Size& getMapSize() const { return _info.mapSize; }
    const Size& getTileSize() const { return _info.tileSize; }
    ValueMap& getProperties() { return _info.properties; }

private:
    TMXMapInfo _info;
};

// The flag bits of a GID, and the GID without them.
uint32_t split_tile_flags(uint32_t gid, TMXTileFlags* flags);

}  // namespace engine
