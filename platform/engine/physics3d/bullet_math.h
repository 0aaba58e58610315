#pragma once

#include <LinearMath/btTransform.h>

#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"

// Between the engine's math types and Bullet's.
namespace engine::bullet {

inline btVector3 to_bt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 from_bt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }

// A zero quaternion stands for no rotation.
inline btQuaternion to_bt(const Quaternion& q) {
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f) return btQuaternion::getIdentity();
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion from_bt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

// The matrix is taken as rigid: Bullet transforms carry no scale.
inline btTransform to_bt(const Mat4& m) {
    btTransform t;
    t.setFromOpenGLMatrix(m.m);
    return t;
}
inline Mat4 from_bt(const btTransform& t) {
    Mat4 m;
    t.getOpenGLMatrix(m.m);
    return m;
}

}  // namespace engine::bullet
