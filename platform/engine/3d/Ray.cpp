/*
 * Implements a ray with an origin and a unit direction, and its test against an oriented box. The
 * ray is first expressed along the box's own axes, which reduces the test to clipping against
 * three pairs of planes. set and transform both normalise the direction, so that hit distances are
 * true lengths.
 */
#include "engine/3d/Ray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The slab test of a ray in the box's own frame against [-half, half] on each
// axis; the entry distance clamped to the origin.
bool hits_slabs(const float origin[3], const float direction[3], const float low[3], const float high[3],
                float* entry) {
    // Starting at 0 rejects boxes wholly behind the origin and gives an entry of 0 when the ray
    // starts inside.
    float nearest = 0.0f;
    float farthest = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes never crosses them, so it must already lie between them;
        // this also avoids dividing by zero.
        if (std::fabs(direction[i]) < 1e-12f) {
            if (origin[i] < low[i] || origin[i] > high[i]) return false;
            continue;
        }
        float t1 = (low[i] - origin[i]) / direction[i];
        float t2 = (high[i] - origin[i]) / direction[i];
        if (t1 > t2) std::swap(t1, t2);
        nearest = std::max(nearest, t1);
        farthest = std::min(farthest, t2);
        // The ranges of all axes must overlap. Origin -5, direction 1 and planes at -1 and 1 give
        // 4 to 6; another axis giving 7 to 9 then makes it a miss.
        if (nearest > farthest) return false;
    }
    *entry = nearest;
    return true;
}

}  // namespace

Ray::Ray() : _direction(0.0f, 0.0f, 1.0f) {}

Ray::Ray(const Vec3& origin, const Vec3& direction) { set(origin, direction); }

bool Ray::intersects(const OBB& box, float* distance) const {
    const Vec3 offset = _origin - box._center;
    const Vec3 axes[3] = {box._xAxis, box._yAxis, box._zAxis};
    float origin[3], direction[3];
    for (int i = 0; i < 3; ++i) {
        origin[i] = offset.dot(axes[i]);
        direction[i] = _direction.dot(axes[i]);
    }
    const float high[3] = {box._extents.x, box._extents.y, box._extents.z};
    const float low[3] = {-high[0], -high[1], -high[2]};
    float entry;
    if (!hits_slabs(origin, direction, low, high, &entry)) return false;
    // Written on a hit only, and the caller may pass null when the distance is not needed.
    if (distance) *distance = entry;
    return true;
}

void Ray::set(const Vec3& origin, const Vec3& direction) {
    _origin = origin;
    _direction = direction.getNormalized();
}

void Ray::transform(const Mat4& matrix) {
    matrix.transformPoint(&_origin);
    matrix.transformVector(&_direction);
    _direction.normalize();
}

}  // namespace engine
