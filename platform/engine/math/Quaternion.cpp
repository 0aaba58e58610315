/*
 * Builds, normalizes and multiplies quaternions, with the vector part in x, y, z and the scalar in
 * w.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

// A half turn about z gives sin = 1 and cos = 0, hence (0, 0, 1, 0).
Quaternion::Quaternion(const Vec3& axis, float angle) {
    const Vec3 n = axis.getNormalized();
    const float half = angle * 0.5f;
    const float s = std::sin(half);
    x = n.x * s;
    y = n.y * s;
    z = n.z * s;
    w = std::cos(half);
}

void Quaternion::normalize() {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    // An all-zero quaternion has no direction and stays as it is.
    if (n <= 0.0f) return;
    x /= n, y /= n, z /= n, w /= n;
}

// The right-hand rotation applies first, matching Mat4 products.
Quaternion Quaternion::operator*(const Quaternion& q) const {
    return Quaternion(w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                      w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z);
}

const Quaternion& Quaternion::identity() {
    static const Quaternion value(0.0f, 0.0f, 0.0f, 1.0f);
    return value;
}

const Quaternion& Quaternion::zero() {
    static const Quaternion value(0.0f, 0.0f, 0.0f, 0.0f);
    return value;
}

}  // namespace engine
