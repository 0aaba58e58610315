#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/math/Size.h"

namespace engine {

// The top three bits of a tile's GID: how the tile is flipped.
enum TMXTileFlags : uint32_t {
    kTMXTileHorizontalFlag = 0x80000000u,
    kTMXTileVerticalFlag = 0x40000000u,
    kTMXTileDiagonalFlag = 0x20000000u,
    kTMXFlipedAll = kTMXTileHorizontalFlag | kTMXTileVerticalFlag | kTMXTileDiagonalFlag,
    kTMXFlippedMask = ~kTMXFlipedAll,
};

struct TMXTilesetInfo {
    std::string name;
    uint32_t firstGid = 0;
    Size tileSize;
    std::string imageSource;
};

// One layer's tiles, a GID per cell, row by row from the top.
struct TMXLayerInfo {
    std::string name;
    Size layerSize;  // in tiles
    std::vector<uint32_t> tiles;
    ValueMap properties;

    // The GID at column x, row y with its flag bits, 0 outside the layer.
    uint32_t gidAt(float x, float y) const;
    // Copies width x height GIDs.
    void setTiles(const uint32_t* gids);
};

// What a .tmx file describes of an orthogonal map.
struct TMXMapInfo {
    Size mapSize;   // in tiles
    Size tileSize;  // in points
    std::vector<TMXTilesetInfo> tilesets;
    std::vector<TMXLayerInfo> layers;
    ValueMap properties;
    ValueMapIntKey tileProperties;  // by GID

    // Reads the file through FileUtils: CSV, XML, base64, base64+zlib and
    // base64+gzip layer data. False when it is missing, malformed or not orthogonal.
    bool parse(const std::string& file);
};

}  // namespace engine
