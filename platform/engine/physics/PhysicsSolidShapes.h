#pragma once

#include "engine/math/Size.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {

// Shapes with an inside: a circle, a convex polygon (the convex hull of the
// points given) and a box, which is a polygon of four corners centred on its
// offset. Each create answers null for input Chipmunk cannot take.
class PhysicsShapeCircle : public PhysicsShape {
public:
    static PhysicsShapeCircle* create(float radius, const PhysicsMaterial& material = PhysicsMaterial(),
                                      const Vec2& offset = Vec2::ZERO);
    bool init(float radius, const PhysicsMaterial& material, const Vec2& offset);

    float getRadius() const { return _radius; }

private:
    float _radius = 0.0f;
};

class PhysicsShapePolygon : public PhysicsShape {
public:
    static PhysicsShapePolygon* create(const Vec2* points, int count, const PhysicsMaterial& material = PhysicsMaterial(),
                                       const Vec2& offset = Vec2::ZERO, float radius = 0.0f);
    bool init(const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset, float radius);

    // Positive for counter-clockwise points.
    static float calculateArea(const Vec2* points, int count);
    // About the body's origin, with the points moved by `offset`.
    static float calculateMoment(float mass, const Vec2* points, int count, const Vec2& offset = Vec2::ZERO,
                                 float radius = 0.0f);

    // The corners of the hull in the body's coordinates.
    int getPointsCount() const;
    void getPoints(Vec2* outPoints) const;

protected:
    bool initPolygon(Type type, const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset,
                     float radius);
};

class PhysicsShapeBox : public PhysicsShapePolygon {
public:
    static PhysicsShapeBox* create(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                   const Vec2& offset = Vec2::ZERO, float radius = 0.0f);
    bool init(const Size& size, const PhysicsMaterial& material, const Vec2& offset, float radius);

    const Size& getSize() const { return _size; }

private:
    Size _size;
};

}  // namespace engine
