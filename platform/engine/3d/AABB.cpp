/*
 * Implements an axis-aligned box held as a minimum and a maximum corner. The empty box is stored
 * inside out, so growing it over points needs no special case. transform builds on that: it takes
 * the corners, moves them, empties the box and refits it.
 */
#include "engine/3d/AABB.h"

#include <algorithm>
#include <limits>

namespace engine {

AABB::AABB() { reset(); }

AABB::AABB(const Vec3& min, const Vec3& max) { set(min, max); }

Vec3 AABB::getCenter() const {
    return Vec3((_min.x + _max.x) * 0.5f, (_min.y + _max.y) * 0.5f, (_min.z + _max.z) * 0.5f);
}

void AABB::getCorners(Vec3* dst) const {
    dst[0].set(_min.x, _max.y, _max.z);
    dst[1].set(_min.x, _min.y, _max.z);
    dst[2].set(_max.x, _min.y, _max.z);
    dst[3].set(_max.x, _max.y, _max.z);
    dst[4].set(_max.x, _max.y, _min.z);
    dst[5].set(_max.x, _min.y, _min.z);
    dst[6].set(_min.x, _min.y, _min.z);
    dst[7].set(_min.x, _max.y, _min.z);
}

bool AABB::containPoint(const Vec3& p) const {
    return p.x >= _min.x && p.y >= _min.y && p.z >= _min.z && p.x <= _max.x && p.y <= _max.y && p.z <= _max.z;
}

void AABB::set(const Vec3& min, const Vec3& max) {
    _min = min;
    _max = max;
}

void AABB::reset() {
    // With the limits swapped, the first point replaces both ends: for x = 5, min(big, 5) and
    // max(-big, 5) both give 5.
    const float big = std::numeric_limits<float>::max();
    _min.set(big, big, big);
    _max.set(-big, -big, -big);
}

bool AABB::isEmpty() const { return _min.x > _max.x || _min.y > _max.y || _min.z > _max.z; }

void AABB::updateMinMax(const Vec3* point, ssize_t num) {
    for (ssize_t i = 0; i < num; ++i) {
        const Vec3& p = point[i];
        _min.set(std::min(_min.x, p.x), std::min(_min.y, p.y), std::min(_min.z, p.z));
        _max.set(std::max(_max.x, p.x), std::max(_max.y, p.y), std::max(_max.z, p.z));
    }
}

void AABB::transform(const Mat4& mat) {
    // Without this check the corners of a reset box would refit to one spanning the whole float
    // range.
    if (isEmpty()) return;
    Vec3 corners[8];
    getCorners(corners);
    for (Vec3& corner : corners) mat.transformPoint(&corner);
    reset();
    updateMinMax(corners, 8);
}

}  // namespace engine
