#pragma once

#include "engine/core/ActionCamera.h"

namespace engine {

// Swings the eye around the centre over its duration: the radius and the two
// angles (degrees; z from the +z axis, x in the xy plane from +x) start at
// their given values and move by their deltas.
class OrbitCamera : public ActionCamera {
public:
    static OrbitCamera* create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);

    // The eye's spherical coordinates about the centre: the distance, the
    // angle from +z and the angle in the xy plane from +x, in radians.
    void sphericalRadius(float* radius, float* zenith, float* azimuth) const;

    OrbitCamera* clone() const override;
    void update(float time) override;

private:
    float _radius = 0.0f;
    float _deltaRadius = 0.0f;
    float _angleZ = 0.0f;
    float _deltaAngleZ = 0.0f;
    float _angleX = 0.0f;
    float _deltaAngleX = 0.0f;
};

}  // namespace engine
