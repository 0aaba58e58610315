#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/core/Node.h"
#include "engine/renderer/PrimitiveCommand.h"

namespace engine {

class PointArray;

// Keeps what a script draws as coloured triangles, line segments and points,
// in the node's own coordinates, until clear().
class DrawNode : public Node {
public:
    struct Vertex {
        Vec2 position;
        Color4F color;
    };
    struct Point {
        Vec2 position;
        float size;
        Color4F color;
    };

    static DrawNode* create();

    void drawPoints(const Vec2* points, unsigned int count, const Color4F& color);
    void drawPoints(const Vec2* points, unsigned int count, float pointSize, const Color4F& color);
    // A filled polygon (a fan from its first point) with a border of `borderWidth`.
    void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color);
    void drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon, const Color4F& color);
    // `segments` straight pieces through the control points.
    void drawCardinalSpline(PointArray* config, float tension, unsigned int segments, const Color4F& color);
    void drawCatmullRom(PointArray* points, unsigned int segments, const Color4F& color);
    void clear();

    // The triangles, with each point as a square of its size, then the segments.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    const std::vector<Vertex>& getTriangles() const { return _triangles; }  // three per triangle
    const std::vector<Vertex>& getLines() const { return _lines; }          // two per segment
    const std::vector<Point>& getPoints() const { return _points; }

private:
    void addLine(const Vec2& from, const Vec2& to, const Color4F& color);

    std::vector<Vertex> _triangles;
    std::vector<Vertex> _lines;
    std::vector<Point> _points;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<V3F_C4B_T2F> _triangleVertices;
    std::vector<V3F_C4B_T2F> _lineVertices;
    PrimitiveCommand _triangleCommand{RenderCommand::Type::TRIANGLES};
    PrimitiveCommand _lineCommand{RenderCommand::Type::LINES};
};

}  // namespace engine
