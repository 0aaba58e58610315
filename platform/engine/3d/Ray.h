#pragma once

#include "engine/3d/OBB.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace engine {

// A half line from an origin along a unit direction.
class Ray {
public:
    // From the origin along +z.
    Ray();
    // The direction is normalised.
    Ray(const Vec3& origin, const Vec3& direction);

    // Whether the ray meets the box; `distance` (when given) receives the
    // distance from the origin to the entry point, 0 for an origin inside.
    // A miss leaves it as it was.
    bool intersects(const OBB& box, float* distance = nullptr) const;
    void set(const Vec3& origin, const Vec3& direction);
    // Moves the origin and turns the direction.
    void transform(const Mat4& matrix);

    Vec3 _origin;
    Vec3 _direction;
};

}  // namespace engine
