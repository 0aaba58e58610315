/*
 * Builds filled shapes, circles and convex polygons, and works out the area and the moment per
 * unit of mass that a body later uses for its weight and inertia. A box is turned into four
 * corners and shares initPolygon with the general polygon. Input is checked before a Chipmunk
 * shape is made, and polygon measures come from the hull Chipmunk keeps, so they match what
 * collides. The static calculations work on the raw points instead.
 */
#include "engine/physics/PhysicsSolidShapes.h"

#include <cmath>
#include <vector>

#include <chipmunk/chipmunk.h>

#include "engine/base/Create.h"

namespace engine {

namespace {
std::vector<cpVect> chipmunk_points(const Vec2* points, int count, const Vec2& offset) {
    std::vector<cpVect> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(cpv(points[i].x + offset.x, points[i].y + offset.y));
    return out;
}
}  // namespace

PhysicsShapeCircle* PhysicsShapeCircle::create(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    return createAutoreleased<PhysicsShapeCircle>(radius, material, offset);
}

bool PhysicsShapeCircle::init(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    // A radius of 0 is accepted and gives a circle with no area, so its mass is 0 as well.
    if (!std::isfinite(radius) || radius < 0 || !physics_points_are_finite(&offset, 1)) return false;
    _type = Type::CIRCLE;
    _material = material;
    _radius = radius;
    _area = static_cast<float>(cpAreaForCircle(0, radius));
    // This is the moment for mass 1 about the body's origin, offset included: radius 2 at offset
    // (3, 0) gives 2 + 9 = 11. getMomentForMass then only has to multiply.
    _momentPerMass = static_cast<float>(cpMomentForCircle(1, 0, radius, cpv(offset.x, offset.y)));
    addChipmunkShape(cpCircleShapeNew(nullptr, radius, cpv(offset.x, offset.y)));
    return true;
}

PhysicsShapePolygon* PhysicsShapePolygon::create(const Vec2* points, int count, const PhysicsMaterial& material,
                                                 const Vec2& offset, float radius) {
    return createAutoreleased<PhysicsShapePolygon>(points, count, material, offset, radius);
}

bool PhysicsShapePolygon::init(const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset,
                               float radius) {
    return initPolygon(Type::POLYGON, points, count, material, offset, radius);
}

// The type is a parameter so that a box can share this code and still report itself as a box.
bool PhysicsShapePolygon::initPolygon(Type type, const Vec2* points, int count, const PhysicsMaterial& material,
                                      const Vec2& offset, float radius) {
    if (!points || count < 3 || !physics_points_are_finite(points, count) || !physics_points_are_finite(&offset, 1) ||
        !std::isfinite(radius) || radius < 0)
        return false;
    _type = type;
    _material = material;
    // The offset goes into the vertices themselves, which is why the moment below is computed with
    // a zero offset.
    const std::vector<cpVect> verts = chipmunk_points(points, count, offset);
    // Chipmunk keeps the convex hull of these points: a dent in the outline is filled, and the
    // vertices may be fewer and in another order than those given.
    cpShape* shape = cpPolyShapeNew(nullptr, count, verts.data(), cpTransformIdentity, radius);
    addChipmunkShape(shape);
    // Measured on the hull Chipmunk kept.
    std::vector<cpVect> hull(static_cast<std::size_t>(cpPolyShapeGetCount(shape)));
    for (std::size_t i = 0; i < hull.size(); ++i) hull[i] = cpPolyShapeGetVert(shape, static_cast<int>(i));
    const int n = static_cast<int>(hull.size());
    // The radius rounds the polygon outwards and counts towards the area; fabs removes a sign that
    // comes from the winding.
    _area = static_cast<float>(std::fabs(cpAreaForPoly(n, hull.data(), radius)));
    _momentPerMass = static_cast<float>(cpMomentForPoly(1, n, hull.data(), cpvzero, radius));
    // A hull without area can lead to a division by zero. A moment of 0 lets the body's updateMass
    // treat the shape as having no extent.
    if (!std::isfinite(_momentPerMass)) _momentPerMass = 0.0f;
    return true;
}

float PhysicsShapePolygon::calculateArea(const Vec2* points, int count) {
    if (!points || count <= 0) return 0.0f;
    const std::vector<cpVect> verts = chipmunk_points(points, count, Vec2::ZERO);
    // The points are taken in the order given, with no hull made, and the sign of the result
    // depends on their winding.
    return static_cast<float>(cpAreaForPoly(count, verts.data(), 0));
}

float PhysicsShapePolygon::calculateMoment(float mass, const Vec2* points, int count, const Vec2& offset,
                                           float radius) {
    if (!points || count <= 0) return 0.0f;
    const std::vector<cpVect> verts = chipmunk_points(points, count, Vec2::ZERO);
    // Here Chipmunk applies the offset, so the points are passed without it; adding it in both
    // places would count it twice.
    const double moment = cpMomentForPoly(mass, count, verts.data(), cpv(offset.x, offset.y), radius);
    return std::isfinite(moment) ? static_cast<float>(moment) : 0.0f;
}

// Counts the hull's vertices: a square given with a fifth point inside it answers 4. It needs a
// shape whose init succeeded, since front() on an empty list is undefined.
int PhysicsShapePolygon::getPointsCount() const { return cpPolyShapeGetCount(_chipmunkShapes.front()); }

void PhysicsShapePolygon::getPoints(Vec2* outPoints) const {
    const int count = getPointsCount();
    for (int i = 0; i < count; ++i) {
        const cpVect v = cpPolyShapeGetVert(_chipmunkShapes.front(), i);
        // These are the hull's vertices with the offset included, so they can differ from the
        // points passed to init. The caller provides room for getPointsCount() of them.
        outPoints[i] = Vec2(static_cast<float>(v.x), static_cast<float>(v.y));
    }
}

PhysicsShapeBox* PhysicsShapeBox::create(const Size& size, const PhysicsMaterial& material, const Vec2& offset,
                                         float radius) {
    return createAutoreleased<PhysicsShapeBox>(size, material, offset, radius);
}

bool PhysicsShapeBox::init(const Size& size, const PhysicsMaterial& material, const Vec2& offset, float radius) {
    // The negated comparisons also turn away a size that is not a number; an infinite one is
    // caught by the point check in initPolygon.
    if (!(size.width > 0) || !(size.height > 0)) return false;
    const float w = size.width / 2, h = size.height / 2;
    // The corners lie around (0, 0), and initPolygon adds the offset: a 10 by 4 box runs from (-5,
    // -2) to (5, 2) before that.
    const Vec2 corners[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    _size = size;
    return initPolygon(Type::BOX, corners, 4, material, offset, radius);
}

}  // namespace engine
