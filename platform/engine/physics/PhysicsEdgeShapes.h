#pragma once

#include <vector>

#include "engine/math/Size.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {

// Shapes made of line segments with no inside, usually on static bodies: one
// segment, a closed outline (an edge box is one of four corners) and an open
// chain. `border` is the width of the line. Each create answers null for
// input Chipmunk cannot take.
class PhysicsShapeEdgeSegment : public PhysicsShape {
public:
    static PhysicsShapeEdgeSegment* create(const Vec2& a, const Vec2& b,
                                           const PhysicsMaterial& material = PhysicsMaterial(), float border = 1.0f);
    bool init(const Vec2& a, const Vec2& b, const PhysicsMaterial& material, float border);

    const Vec2& getPointA() const { return _points[0]; }
    const Vec2& getPointB() const { return _points[1]; }

private:
    Vec2 _points[2];
};

class PhysicsShapeEdgePolygon : public PhysicsShape {
public:
    static PhysicsShapeEdgePolygon* create(const Vec2* points, int count,
                                           const PhysicsMaterial& material = PhysicsMaterial(), float border = 1.0f);
    bool init(const Vec2* points, int count, const PhysicsMaterial& material, float border);

    // The points given, in order.
    int getPointsCount() const { return static_cast<int>(_points.size()); }
    void getPoints(Vec2* outPoints) const;

protected:
    std::vector<Vec2> _points;
};

class PhysicsShapeEdgeBox : public PhysicsShapeEdgePolygon {
public:
    static PhysicsShapeEdgeBox* create(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                       float border = 1.0f, const Vec2& offset = Vec2::ZERO);
    bool init(const Size& size, const PhysicsMaterial& material, float border, const Vec2& offset);
};

class PhysicsShapeEdgeChain : public PhysicsShape {
public:
    static PhysicsShapeEdgeChain* create(const Vec2* points, int count,
                                         const PhysicsMaterial& material = PhysicsMaterial(), float border = 1.0f);
    bool init(const Vec2* points, int count, const PhysicsMaterial& material, float border);

    // The points given, in order.
    int getPointsCount() const { return static_cast<int>(_points.size()); }
    void getPoints(Vec2* outPoints) const;

private:
    std::vector<Vec2> _points;
};

}  // namespace engine
