/*
 * Turns a height map image into a grid of heights and answers queries for the height and normal at
 * a point. create() copies the scaled heights out of the decoded image and lets the image go, so
 * later queries work on the grid alone. getHeight() converts a point to grid coordinates and
 * blends the four samples around it. Indices are clamped in sampleHeight(), which lets the other
 * methods ask for neighbours beyond an edge.
 */
#include "engine/3d/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Data.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace engine {

Terrain* Terrain::create(TerrainData& data, CrackFixedType) {
    const Data file = FileUtils::getInstance()->getDataFromFile(data._heightMapSrc);
    Image* image = new Image();
    const bool decoded = !file.isNull() && image->initWithImageData(file.getBytes(), static_cast<std::size_t>(file.getSize()));
    if (!decoded || image->getWidth() < 1 || image->getHeight() < 1) {
        image->release();
        return nullptr;
    }
    auto* terrain = new Terrain();
    terrain->_mapScale = data._mapScale;
    terrain->_width = image->getWidth();
    terrain->_length = image->getHeight();
    // Grey maps decode to equal channels: red is the grey.
    const std::vector<unsigned char>& pixels = image->getPixels();
    terrain->_heights.resize(static_cast<std::size_t>(terrain->_width) * static_cast<std::size_t>(terrain->_length));
    // A pixel takes four bytes, so sample k starts at byte 4k. Grey 51 with a map height of 2
    // gives 51 / 255 * 2 = 0.4.
    for (std::size_t k = 0; k < terrain->_heights.size(); ++k)
        terrain->_heights[k] = pixels[4 * k] / 255.0f * data._mapHeight;
    image->release();
    terrain->autorelease();
    return terrain;
}

float Terrain::sampleHeight(int i, int j) const {
    i = std::clamp(i, 0, _width - 1);
    j = std::clamp(j, 0, _length - 1);
    return _heights[static_cast<std::size_t>(j) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(i)];
}

// Central differences over the neighbours (one-sided at the edges).
Vec3 Terrain::sampleNormal(int i, int j) const {
    const float dx = sampleHeight(i - 1, j) - sampleHeight(i + 1, j);
    const float dz = sampleHeight(i, j - 1) - sampleHeight(i, j + 1);
    // The two neighbours lie two grid steps apart, hence 2 * _mapScale; level ground gives dx = dz
    // = 0.
    return Vec3(dx, 2.0f * _mapScale, dz).getNormalized();
}

float Terrain::getHeight(float x, float z, Vec3* normal) const {
    const float scale = _mapScale != 0.0f ? _mapScale : 1.0f;
    // With a width of 5 and a scale of 0.1, x = 0.05 gives u = 0.5 + 2 = 2.5, so i = 2 and fu =
    // 0.5.
    const float u = std::clamp(x / scale + (_width - 1) / 2.0f, 0.0f, static_cast<float>(_width - 1));
    const float v = std::clamp(z / scale + (_length - 1) / 2.0f, 0.0f, static_cast<float>(_length - 1));
    const int i = static_cast<int>(std::floor(u));
    const int j = static_cast<int>(std::floor(v));
    const float fu = u - static_cast<float>(i);
    const float fv = v - static_cast<float>(j);
    const auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    const float height = mix(mix(sampleHeight(i, j), sampleHeight(i + 1, j), fu),
                             mix(sampleHeight(i, j + 1), sampleHeight(i + 1, j + 1), fu), fv);
    if (normal) {
        const Vec3 n00 = sampleNormal(i, j), n10 = sampleNormal(i + 1, j);
        const Vec3 n01 = sampleNormal(i, j + 1), n11 = sampleNormal(i + 1, j + 1);
        const Vec3 near = n00 + (n10 - n00) * fu;
        const Vec3 far = n01 + (n11 - n01) * fu;
        *normal = (near + (far - near) * fv).getNormalized();
    }
    return height;
}

}  // namespace engine
