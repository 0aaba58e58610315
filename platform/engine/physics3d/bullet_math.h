#pragma once

#include <LinearMath/btTransform.h>

#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

// Between the engine's math types and Bullet's.
namespace engine::bullet {

inline btVector3 to_bt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 from_bt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }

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
