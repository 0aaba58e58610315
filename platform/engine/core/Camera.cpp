/*
 * Computes a view and a projection matrix once in init() and uses their product to map between
 * world points and screen points. Clip space runs up and the screen runs down, so project() and
 * unproject() both flip y.
 */
#include "engine/core/Camera.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/math/Vec4.h"

namespace engine {

namespace {

constexpr float kFieldOfViewY = 60.0f * static_cast<float>(M_PI) / 180.0f;
constexpr float kNearPlane = 10.0f;

// Column-major, as Mat4 stores: m[column * 4 + row].
Mat4 perspective(float fieldOfViewY, float aspect, float zNear, float zFar) {
    // The cotangent of half the angle: 60 degrees gives 1 / tan(30) = 1.732.
    const float f = 1.0f / std::tan(fieldOfViewY / 2.0f);
    Mat4 m = Mat4::ZERO;
    m.m[0] = f / aspect;
    m.m[5] = f;
    // Together with m[14] this sends the near plane to -1 and the far plane to 1, after the
    // division by w, which m[11] makes equal to -z.
    m.m[10] = (zFar + zNear) / (zNear - zFar);
    m.m[11] = -1.0f;
    m.m[14] = 2.0f * zFar * zNear / (zNear - zFar);
    return m;
}

Mat4 look_at(const Vec3& eye, const Vec3& center, const Vec3& up) {
    // The eye must differ from the centre and `up` must not be parallel to the view direction, or
    // the cross product has no direction.
    const Vec3 forward = (center - eye).getNormalized();
    Vec3 side;
    Vec3::cross(forward, up, &side);
    side.normalize();
    Vec3 trueUp;
    Vec3::cross(side, forward, &trueUp);
    Mat4 m;
    m.m[0] = side.x, m.m[4] = side.y, m.m[8] = side.z;
    m.m[1] = trueUp.x, m.m[5] = trueUp.y, m.m[9] = trueUp.z;
    m.m[2] = -forward.x, m.m[6] = -forward.y, m.m[10] = -forward.z;
    m.m[12] = -side.dot(eye);
    m.m[13] = -trueUp.dot(eye);
    m.m[14] = forward.dot(eye);
    return m;
}

}  // namespace

Camera* Camera::create() { return createAutoreleased<Camera>(); }

bool Camera::init() {
    _designSize = Director::getInstance()->getWinSize();
    // Without a view the size is zero, which would make the aspect ratio below 0 / 0.
    if (_designSize.width <= 0.0f || _designSize.height <= 0.0f) _designSize = Size(1.0f, 1.0f);
    // A design height of 640 gives 320 / tan(30) = 554.3, and a far plane at 874.3.
    const float distance = _designSize.height / 2.0f / std::tan(kFieldOfViewY / 2.0f);
    const Vec3 center(_designSize.width / 2.0f, _designSize.height / 2.0f, 0.0f);
    _eye = Vec3(center.x, center.y, distance);
    _projection = perspective(kFieldOfViewY, _designSize.width / _designSize.height, kNearPlane,
                              distance + _designSize.height / 2.0f);
    _view = look_at(_eye, center, Vec3::UNIT_Y);
    return true;
}

Vec2 Camera::project(const Vec3& src) const {
    Vec4 clip(src.x, src.y, src.z, 1.0f);
    getViewProjectionMatrix().transformVector(&clip);
    // A point level with the eye has no place on the screen and cannot be divided by w.
    if (clip.w == 0.0f) return Vec2::ZERO;
    const float x = clip.x / clip.w;
    const float y = clip.y / clip.w;
    return Vec2((x + 1.0f) * 0.5f * _designSize.width, (1.0f - y) * 0.5f * _designSize.height);
}

Vec3 Camera::unproject(const Vec3& src) const {
    Vec3 dst;
    unproject(_designSize, &src, &dst);
    return dst;
}

void Camera::unproject(const Size& size, const Vec3* src, Vec3* dst) const {
    if (size.width == 0.0f || size.height == 0.0f) {
        *dst = Vec3::ZERO;
        return;
    }
    // The reverse of the mapping in project(): on a width of 800, x = 400 becomes 0, and a depth
    // of 0 becomes -1, the near plane.
    Vec4 point(2.0f * src->x / size.width - 1.0f, 1.0f - 2.0f * src->y / size.height, 2.0f * src->z - 1.0f, 1.0f);
    getViewProjectionMatrix().getInversed().transformVector(&point);
    if (point.w != 0.0f) point = point * (1.0f / point.w);
    dst->set(point.x, point.y, point.z);
}

}  // namespace engine
