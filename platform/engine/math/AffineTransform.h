#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

// The 2D affine matrix [a c tx; b d ty; 0 0 1].
struct AffineTransform {
    float a, b, c, d;
    float tx, ty;

    Vec2 apply(const Vec2& point) const {
        return Vec2(a * point.x + c * point.y + tx, b * point.x + d * point.y + ty);
    }
    // This transform followed by `other`.
    AffineTransform concat(const AffineTransform& other) const;
    // The identity for a singular transform.
    AffineTransform invert() const;
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }

    static const AffineTransform IDENTITY;
};

inline AffineTransform AffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return AffineTransform{a, b, c, d, tx, ty};
}

}  // namespace engine
