/*
 * Finds the box around the pixels of an image whose alpha exceeds a threshold and emits it as two
 * triangles. The constructor loads the image once, and generateTriangles() can then be called for
 * several rectangles. Each call limits the rectangle to the image, scans it, and turns the box
 * into points and texture coordinates.
 */
#include "engine/core/AutoPolygon.h"

#include <algorithm>

namespace engine {

namespace {

int live = 0;

// A coordinate of the rectangle as a pixel from 0 to `side`; not a number reads as 0.
int pixel_within(float value, int side) {
    if (!(value > 0)) return 0;
    // The range is checked before the cast, because converting a float too large for an int is
    // undefined.
    return value < static_cast<float>(side) ? static_cast<int>(value) : side;
}

}  // namespace

AutoPolygon::AutoPolygon(const std::string& filename) : _filename(filename) {
    ++live;
    _loaded = _image.initWithImageFile(filename);
}

AutoPolygon::~AutoPolygon() { --live; }

int AutoPolygon::liveCount() { return live; }

PolygonInfo AutoPolygon::generateTriangles(const Rect& rect, float, float threshold) const {
    PolygonInfo info;
    info.setFilename(_filename);
    if (!_loaded) return info;
    const int width = _image.getWidth();
    const int height = _image.getHeight();
    const Rect area = rect == Rect::ZERO ? Rect(0, 0, static_cast<float>(width), static_cast<float>(height)) : rect;
    info.setRect(area);
    const int x0 = pixel_within(area.getMinX(), width);
    const int x1 = pixel_within(area.getMaxX(), width);
    const int y0 = pixel_within(area.getMinY(), height);
    const int y1 = pixel_within(area.getMaxY(), height);
    // The default threshold of 0.05 gives 12.75, so an alpha of 13 counts and 12 does not.
    const float limit = threshold * 255.0f;
    // The box starts inside out, so the first pixel found sets all four sides; if none is found it
    // stays inverted.
    int left = x1, right = x0, top = y1, bottom = y0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (_image.alphaAt(x, y) > limit) {
                left = std::min(left, x);
                // Right and bottom are exclusive: a lone pixel at x = 5 gives left 5 and right 6.
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    if (left >= right || top >= bottom) return info;
    // Image rows run down from the top; the sprite's points run up from the bottom.
    auto vertex = [&](int x, int y) {
        // Points are relative to the area, texture coordinates to the whole image. In an area from
        // y 10 to 30, image row 12 becomes height 18.
        return PolygonInfo::Vertex{Vec2(x - area.getMinX(), area.getMaxY() - y),
                                   Tex2F(static_cast<float>(x) / width, static_cast<float>(y) / height)};
    };
    info.vertices = {vertex(left, bottom), vertex(right, bottom), vertex(right, top), vertex(left, top)};
    info.indices = {0, 1, 2, 0, 2, 3};
    return info;
}

PolygonInfo AutoPolygon::generatePolygon(const std::string& filename, const Rect& rect, float epsilon,
                                         float threshold) {
    return AutoPolygon(filename).generateTriangles(rect, epsilon, threshold);
}

}  // namespace engine
