/*
 * Declares the rotation type that Mat4 converts to and from; a default-constructed one means no
 * rotation.
 */
#pragma once

#include "engine/math/Vec3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    Quaternion() = default;
    Quaternion(float xValue, float yValue, float zValue, float wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}
    // Rotation of `angle` radians about `axis`.
    Quaternion(const Vec3& axis, float angle);

    // Exact test: (0, 0, 0, -1) describes the same rotation but gives false.
    bool isIdentity() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f; }
    void normalize();
    Quaternion operator*(const Quaternion& q) const;
    bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    // Built on first call, so initializers of globals can use it.
    static const Quaternion& identity();
    static const Quaternion& zero();
};

}  // namespace engine
