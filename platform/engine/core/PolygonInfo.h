#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/math/Size.h"

namespace engine {

// The triangles a sprite is drawn with, over a rectangle of one image file.
// Not reference counted: it is copied by value.
class PolygonInfo {
public:
    struct Vertex {
        Vec2 position;   // in the sprite's own points
        Tex2F texCoords;
    };

    PolygonInfo();
    PolygonInfo(const PolygonInfo& other);
    PolygonInfo& operator=(const PolygonInfo& other) = default;
    ~PolygonInfo();

    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    const std::string& getFilename() const { return _filename; }
    void setFilename(const std::string& filename) { _filename = filename; }

    std::vector<Vertex> vertices;
    std::vector<unsigned short> indices;  // three per triangle
    std::size_t getTrianglesCount() const { return indices.size() / 3; }

    // Tests only: how many infos exist.
    static int liveCount();

private:
    Rect _rect;
    std::string _filename;
};

}  // namespace engine
