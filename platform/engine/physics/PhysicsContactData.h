#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// The points where two shapes touch, as the contact callbacks receive them.
struct PhysicsContactData {
    static const int POINT_MAX = 4;
    Vec2 points[POINT_MAX];
    int count = 0;
    Vec2 normal;
};

}  // namespace engine
