#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// A height field from a grey height map: the sample of pixel (i, j) lies at
// x = (i - (width - 1) / 2) * mapScale, z = (j - (height - 1) / 2) * mapScale
// in the node's space (centred on the node), at height grey / 255 * mapHeight.
// Heights between samples are bilinear; normals come from the neighbours.
class Terrain : public Node {
public:
    enum class CrackFixedType { SKIRT, INCREASE_LOWER };

    struct DetailMap {
        std::string _detailMapSrc;
        float _detailMapSize = 35.0f;
    };

    // What a terrain is made from; the alpha and detail maps are not loaded.
    struct TerrainData {
        Size _chunkSize = Size(32, 32);
        std::string _heightMapSrc;
        std::string _alphaMapSrc;
        DetailMap _detailMaps[4];
        float _mapHeight = 2.0f;
        float _mapScale = 0.1f;
        int _detailMapAmount = 0;
        float _skirtHeightRatio = 1.0f;
    };

    // Null when the height map does not load.
    static Terrain* create(TerrainData& data, CrackFixedType fixedType = CrackFixedType::INCREASE_LOWER);

    // The height at a point of the x-z plane (outside the map, at its nearest
    // edge); the surface normal there through `normal` when it is not null.
    float getHeight(float x, float z, Vec3* normal = nullptr) const;
    float getHeight(Vec2 pos, Vec3* normal = nullptr) const { return getHeight(pos.x, pos.y, normal); }

    int getMapWidth() const { return _width; }
    int getMapLength() const { return _length; }

private:
    float sampleHeight(int i, int j) const;
    Vec3 sampleNormal(int i, int j) const;

    float _mapScale = 0.0f;
    int _width = 0;
    int _length = 0;
    std::vector<float> _heights;  // row j, column i at j * _width + i
};

}  // namespace engine
