#pragma once

#include <string>

#include "engine/core/PolygonInfo.h"
#include "engine/platform/Image.h"

namespace engine {

// Makes the polygon of an image: the box around its pixels whose alpha is
// above a threshold, as two triangles.
class AutoPolygon {
public:
    explicit AutoPolygon(const std::string& filename);
    AutoPolygon(const AutoPolygon&) = delete;
    AutoPolygon& operator=(const AutoPolygon&) = delete;
    ~AutoPolygon();

    // `rect` in pixels, the whole image when it is zero; `threshold` from 0 to 1.
    // An image that cannot be read gives an info with no triangles.
    PolygonInfo generateTriangles(const Rect& rect = Rect::ZERO, float epsilon = 2.0f, float threshold = 0.05f) const;
    static PolygonInfo generatePolygon(const std::string& filename, const Rect& rect = Rect::ZERO,
                                       float epsilon = 2.0f, float threshold = 0.05f);

    // Tests only: how many generators exist.
    static int liveCount();

private:
    std::string _filename;
    Image _image;
    bool _loaded = false;
};

}  // namespace engine
