#pragma once

#include "engine/3d/AABB.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace engine {

// An oriented box: a centre, three unit axes and the half lengths along them.
class OBB {
public:
    // The empty box: centre 0, the unit axes, no extents.
    OBB();
    // The box of an axis-aligned one.
    explicit OBB(const AABB& aabb);
    // The axis-aligned box around `num` points.
    OBB(const Vec3* verts, int num);

    bool containPoint(const Vec3& point) const;
    void set(const Vec3& center, const Vec3& xAxis, const Vec3& yAxis, const Vec3& zAxis, const Vec3& extents);
    void reset();
    // The eight corners, in AABB::getCorners's order.
    void getCorners(Vec3* verts) const;
    // Separating-axis test over both boxes' axes and their cross products.
    bool intersects(const OBB& box) const;
    // Moves the centre and turns the axes; a scale stretches the extents.
    void transform(const Mat4& mat);

    Vec3 _center;
    Vec3 _xAxis;
    Vec3 _yAxis;
    Vec3 _zAxis;
    Vec3 _extents;
};

}  // namespace engine
