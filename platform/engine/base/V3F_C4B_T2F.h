#pragma once

#include "engine/base/Types.h"
#include "engine/math/Vec3.h"

namespace engine {

// A vertex with a 3D position, an 8-bit colour and texture coordinates.
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

}  // namespace engine
