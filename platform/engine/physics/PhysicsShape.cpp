/*
 * Owns the Chipmunk shapes behind a physics shape and binds them to a body, and offers centroid
 * and finiteness helpers for points. Subclasses fill in the material and then hand over their
 * Chipmunk shapes, which are freed with this object.
 */
#include "engine/physics/PhysicsShape.h"

#include <cmath>

#include <chipmunk/chipmunk.h>

#include "engine/physics/PhysicsBody.h"

namespace engine {

PhysicsShape::~PhysicsShape() {
    for (cpShape* shape : _chipmunkShapes) cpShapeFree(shape);
}

void PhysicsShape::addChipmunkShape(cpShape* shape) {
    cpShapeSetUserData(shape, this);
    // The material is read once, here, so it must be set beforehand. A value that is not finite
    // becomes 0.
    cpShapeSetElasticity(shape, std::isfinite(_material.restitution) ? _material.restitution : 0.0);
    cpShapeSetFriction(shape, std::isfinite(_material.friction) ? _material.friction : 0.0);
    _chipmunkShapes.push_back(shape);
}

void PhysicsShape::setBody(PhysicsBody* body) {
    _body = body;
    for (cpShape* shape : _chipmunkShapes) cpShapeSetBody(shape, body ? body->getChipmunkBody() : nullptr);
}

void PhysicsShape::recenterPoints(Vec2* points, int count, const Vec2& center) {
    // One shift is applied to all points, so the outline keeps its form.
    const Vec2 shift = center - getPolygonCenter(points, count);
    for (int i = 0; i < count; ++i) points[i] += shift;
}

Vec2 PhysicsShape::getPolygonCenter(const Vec2* points, int count) {
    if (count <= 0) return Vec2::ZERO;
    // Shoelace sums, taken relative to the first point to keep them exact for big coordinates.
    const Vec2 origin = points[0];
    double twiceArea = 0, cx = 0, cy = 0, mx = 0, my = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2 a = points[i] - origin;
        const Vec2 b = points[(i + 1) % count] - origin;
        const double cross = static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        twiceArea += cross;
        cx += (a.x + b.x) * cross;
        cy += (a.y + b.y) * cross;
        mx += a.x;
        my += a.y;
    }
    // Points on one line enclose no area, and the formula below would divide by zero.
    if (twiceArea == 0) return origin + Vec2(static_cast<float>(mx / count), static_cast<float>(my / count));
    // The divisor is six times the signed area, so either winding gives the same centre. A square
    // of side 2 from (0, 0) has twiceArea 8 and cx 24, hence x = 24 / 24 = 1.
    return origin + Vec2(static_cast<float>(cx / (3 * twiceArea)), static_cast<float>(cy / (3 * twiceArea)));
}

bool physics_points_are_finite(const Vec2* points, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
    return true;
}

}  // namespace engine
