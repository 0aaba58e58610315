/*
 * Turns shapes into coloured vertices kept in three lists: triangles, line ends and points.
 * Drawing calls append to what is already there, so a shape stays until clear() empties the lists.
 * Fills become triangles, while outlines and curves all go through addLine().
 */
#include "engine/core/DrawNode.h"

#include "engine/core/ActionCatmullRom.h"
#include "engine/core/PointArray.h"

namespace engine {

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

void DrawNode::drawPoints(const Vec2* points, unsigned int count, const Color4F& color) {
    drawPoints(points, count, 1.0f, color);
}

void DrawNode::drawPoints(const Vec2* points, unsigned int count, float pointSize, const Color4F& color) {
    for (unsigned int i = 0; i < count; ++i) _points.push_back({points[i], pointSize, color});
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    // A fan around the first vertex: four vertices give 0, 1, 2 and 0, 2, 3, and fewer than three
    // give none. The fan matches the outline for convex polygons.
    for (int i = 2; i < count; ++i) {
        _triangles.push_back({verts[0], fillColor});
        _triangles.push_back({verts[i - 1], fillColor});
        _triangles.push_back({verts[i], fillColor});
    }
    // The modulo joins the last vertex back to the first.
    if (borderWidth > 0 && count > 1)
        for (int i = 0; i < count; ++i) addLine(verts[i], verts[(i + 1) % count], borderColor);
}

void DrawNode::drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color) {
    drawPolygon(poli, static_cast<int>(numberOfPoints), color, 0.0f, Color4F());
}

void DrawNode::drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon, const Color4F& color) {
    for (unsigned int i = 1; i < numberOfPoints; ++i) addLine(poli[i - 1], poli[i], color);
    // With two points the closing line would only repeat the single segment backwards.
    if (closePolygon && numberOfPoints > 2) addLine(poli[numberOfPoints - 1], poli[0], color);
}

void DrawNode::drawCardinalSpline(PointArray* config, float tension, unsigned int segments, const Color4F& color) {
    if (!config || config->count() == 0 || segments == 0) return;
    const ssize_t last = config->count() - 1;
    // Each span between neighbouring points takes an equal share of the curve. Five points give
    // 0.25, so dt = 0.6 falls in span 2 at lt = (0.6 - 0.5) / 0.25 = 0.4.
    const float deltaT = last > 0 ? 1.0f / static_cast<float>(last) : 1.0f;
    Vec2 previous;
    for (unsigned int i = 0; i <= segments; ++i) {
        const float dt = static_cast<float>(i) / static_cast<float>(segments);
        const ssize_t p = dt >= 1 ? last : static_cast<ssize_t>(dt / deltaT);
        const float lt = dt >= 1 ? 1.0f : (dt - deltaT * static_cast<float>(p)) / deltaT;
        // At the end there is no span after the last point, so the final one is used with lt = 1,
        // which lands on that last point.
        const ssize_t base = dt >= 1 ? last - 1 : p;
        // The neighbours reach one index past either end, so getControlPointAtIndex() has to
        // accept -1 and last + 1.
        const Vec2 point = cardinalSplineAt(config->getControlPointAtIndex(base - 1), config->getControlPointAtIndex(base),
                                            config->getControlPointAtIndex(base + 1),
                                            config->getControlPointAtIndex(base + 2), tension, lt);
        // The first pass only sets the starting point, so `segments` lines come from segments + 1
        // samples.
        if (i > 0) addLine(previous, point, color);
        previous = point;
    }
}

void DrawNode::drawCatmullRom(PointArray* points, unsigned int segments, const Color4F& color) {
    // A Catmull-Rom curve is the cardinal spline with tension 0.5.
    drawCardinalSpline(points, 0.5f, segments, color);
}

void DrawNode::clear() {
    _triangles.clear();
    _lines.clear();
    _points.clear();
}

void DrawNode::addLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    _lines.push_back({from, color});
    _lines.push_back({to, color});
}

}  // namespace engine
