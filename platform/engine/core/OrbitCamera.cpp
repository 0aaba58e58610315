/*
 * Moves a camera's eye over a sphere around its centre by interpolating a radius and two angles
 * linearly. The factory stores start values and deltas in degrees; each update turns them into a
 * new eye position, leaving the centre as it is.
 */
#include "engine/core/OrbitCamera.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kRadiansPerDegree = static_cast<float>(M_PI) / 180.0f;
}

OrbitCamera* OrbitCamera::create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    auto* action = new OrbitCamera();
    action->initWithDuration(t);
    action->_radius = radius;
    action->_deltaRadius = deltaRadius;
    action->_angleZ = angleZ;
    action->_deltaAngleZ = deltaAngleZ;
    action->_angleX = angleX;
    action->_deltaAngleX = deltaAngleX;
    action->autorelease();
    return action;
}

void OrbitCamera::sphericalRadius(float* radius, float* zenith, float* azimuth) const {
    const Vec3 d = getEye() - getCenter();
    const float r = d.length();
    *radius = r;
    // An eye on the centre has no direction: both angles are 0.
    *zenith = r > 0.0f ? std::acos(d.z / r) : 0.0f;
    *azimuth = std::atan2(d.y, d.x);
}

OrbitCamera* OrbitCamera::clone() const {
    OrbitCamera* action = create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
    // The factory takes no eye or centre, so both are copied here; update() needs the centre to
    // orbit the same point.
    action->setEye(getEye());
    action->setCenter(getCenter());
    return action;
}

void OrbitCamera::update(float time) {
    const float r = _radius + _deltaRadius * time;
    const float zenith = (_angleZ + _deltaAngleZ * time) * kRadiansPerDegree;
    const float azimuth = (_angleX + _deltaAngleX * time) * kRadiansPerDegree;
    const Vec3& center = getCenter();
    // Around a centre at the origin, radius 10 with angles z 90 and x 0 gives the eye (10, 0, 0).
    // At z 0 the sine removes any effect of x.
    setEye(Vec3(center.x + r * std::sin(zenith) * std::cos(azimuth), center.y + r * std::sin(zenith) * std::sin(azimuth),
                center.z + r * std::cos(zenith)));
}

}  // namespace engine
