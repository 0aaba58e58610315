/*
 * Builds outlines from Chipmunk segments, each a line with a thickness. The create methods pass
 * their arguments on to init, which checks them, stores type, material and points, and then adds
 * the segments. An edge box works out four corners and reuses the closed polygon, while a chain
 * leaves its ends open. No area or moment is set here, so these shapes add no mass to a body.
 */
#include "engine/physics/PhysicsEdgeShapes.h"

#include <algorithm>
#include <cmath>

#include <chipmunk/chipmunk.h>

#include "engine/base/Create.h"

namespace engine {

namespace {
// Two points are the least that make a line. A border of 0 is accepted, and one that is negative,
// infinite or not a number is refused.
bool usable_edges(const Vec2* points, int count, float border) {
    return points && count >= 2 && physics_points_are_finite(points, count) && std::isfinite(border) && border >= 0;
}

cpShape* new_segment(const Vec2& a, const Vec2& b, float border) {
    // Chipmunk takes a radius on either side of the line, so a border of 3 becomes a radius of
    // 1.5.
    return cpSegmentShapeNew(nullptr, cpv(a.x, a.y), cpv(b.x, b.y), border / 2);
}
}  // namespace

PhysicsShapeEdgeSegment* PhysicsShapeEdgeSegment::create(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                                                         float border) {
    return createAutoreleased<PhysicsShapeEdgeSegment>(a, b, material, border);
}

bool PhysicsShapeEdgeSegment::init(const Vec2& a, const Vec2& b, const PhysicsMaterial& material, float border) {
    const Vec2 points[2] = {a, b};
    if (!usable_edges(points, 2, border)) return false;
    _type = Type::EDGESEGMENT;
    // The material is stored before the segment is added, because addChipmunkShape reads friction
    // and restitution from it.
    _material = material;
    _points[0] = a;
    _points[1] = b;
    addChipmunkShape(new_segment(a, b, border));
    return true;
}

PhysicsShapeEdgePolygon* PhysicsShapeEdgePolygon::create(const Vec2* points, int count,
                                                         const PhysicsMaterial& material, float border) {
    return createAutoreleased<PhysicsShapeEdgePolygon>(points, count, material, border);
}

bool PhysicsShapeEdgePolygon::init(const Vec2* points, int count, const PhysicsMaterial& material, float border) {
    if (!usable_edges(points, count, border)) return false;
    // An edge box has set its own type before it calls this, and that type must survive.
    if (_type == Type::UNKNOWN) _type = Type::EDGEPOLYGON;
    _material = material;
    _points.assign(points, points + count);
    // The modulo closes the outline: four points give the segments 0-1, 1-2, 2-3 and 3-0.
    for (int i = 0; i < count; ++i) addChipmunkShape(new_segment(points[i], points[(i + 1) % count], border));
    return true;
}

// The caller provides room for getPointsCount() points; no size is checked here.
void PhysicsShapeEdgePolygon::getPoints(Vec2* outPoints) const { std::copy(_points.begin(), _points.end(), outPoints); }

PhysicsShapeEdgeBox* PhysicsShapeEdgeBox::create(const Size& size, const PhysicsMaterial& material, float border,
                                                 const Vec2& offset) {
    return createAutoreleased<PhysicsShapeEdgeBox>(size, material, border, offset);
}

bool PhysicsShapeEdgeBox::init(const Size& size, const PhysicsMaterial& material, float border, const Vec2& offset) {
    // Written as negated comparisons so that a size that is not a number fails too. An infinite
    // size passes here but gives infinite corners, which the polygon's init refuses.
    if (!(size.width > 0) || !(size.height > 0)) return false;
    const float w = size.width / 2, h = size.height / 2;
    // A size of 10 by 4 with offset (1, 0) gives (-4, -2), (6, -2), (6, 2) and (-4, 2).
    const Vec2 corners[4] = {offset + Vec2(-w, -h), offset + Vec2(w, -h), offset + Vec2(w, h), offset + Vec2(-w, h)};
    _type = Type::EDGEBOX;
    return PhysicsShapeEdgePolygon::init(corners, 4, material, border);
}

PhysicsShapeEdgeChain* PhysicsShapeEdgeChain::create(const Vec2* points, int count, const PhysicsMaterial& material,
                                                     float border) {
    return createAutoreleased<PhysicsShapeEdgeChain>(points, count, material, border);
}

bool PhysicsShapeEdgeChain::init(const Vec2* points, int count, const PhysicsMaterial& material, float border) {
    if (!usable_edges(points, count, border)) return false;
    _type = Type::EDGECHAIN;
    _material = material;
    _points.assign(points, points + count);
    // The last point starts no segment, so five points give four segments.
    for (int i = 0; i + 1 < count; ++i) addChipmunkShape(new_segment(points[i], points[i + 1], border));
    return true;
}

void PhysicsShapeEdgeChain::getPoints(Vec2* outPoints) const { std::copy(_points.begin(), _points.end(), outPoints); }

}  // namespace engine
