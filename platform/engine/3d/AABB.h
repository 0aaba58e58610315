#pragma once

#include <sys/types.h>

#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace engine {

// An axis-aligned box: every point p with _min <= p <= _max component-wise.
// Empty while some _min component is above its _max one.
class AABB {
public:
    // The empty box.
    AABB();
    AABB(const Vec3& min, const Vec3& max);

    Vec3 getCenter() const;
    // The eight corners: the near face (z = max) counter-clockwise from its
    // top left, then the far face (z = min) the same way.
    void getCorners(Vec3* dst) const;
    bool containPoint(const Vec3& point) const;
    void set(const Vec3& min, const Vec3& max);
    void reset();
    bool isEmpty() const;
    // Grows the box over `num` points.
    void updateMinMax(const Vec3* point, ssize_t num);
    // The box around the transformed corners.
    void transform(const Mat4& mat);

    Vec3 _min;
    Vec3 _max;
};

}  // namespace engine
