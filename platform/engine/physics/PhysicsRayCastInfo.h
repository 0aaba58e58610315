#pragma once

#include "engine/math/Vec2.h"

namespace engine {

class PhysicsShape;

// One hit of a ray cast: the shape hit (null for none), the ray, the contact
// point and normal, and how far along the ray the contact lies (0 to 1).
struct PhysicsRayCastInfo {
    PhysicsShape* shape = nullptr;
    Vec2 start;
    Vec2 end;
    Vec2 contact;
    float fraction = 0.0f;
    Vec2 normal;
    void* data = nullptr;
};

}  // namespace engine
