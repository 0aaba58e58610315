/*
 * Holds the parts of the vector, size, rectangle and affine types that are not inline, with their
 * shared constants. Normalizing goes through length(), and the getNormalized versions run
 * normalize() on a copy.
 */
#include <algorithm>
#include <cmath>

#include "engine/math/AffineTransform.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace engine {

float Vec2::length() const { return std::sqrt(lengthSquared()); }

void Vec2::normalize() {
    float n = length();
    // A zero vector stays zero instead of being divided by zero.
    if (n > 0.0f) *this = *this / n;
}

Vec2 Vec2::getNormalized() const {
    Vec2 v = *this;
    v.normalize();
    return v;
}

// Treats both as endless lines: a hit lies within the segments only when S and T are both in 0 to
// 1. For (0,0)-(4,0) and (1,-1)-(1,1) the denominator is 8, S is 2 / 8 = 0.25 and T is 4 / 8 =
// 0.5. On false, S and T are not written.
bool Vec2::isLineIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D, float* S, float* T) {
    // Two equal points define no line.
    if ((A.x == B.x && A.y == B.y) || (C.x == D.x && C.y == D.y)) return false;
    const float denominator = (D.y - C.y) * (B.x - A.x) - (D.x - C.x) * (B.y - A.y);
    if (denominator == 0.0f) return false;  // parallel or the same line
    const float s = ((D.x - C.x) * (A.y - C.y) - (D.y - C.y) * (A.x - C.x)) / denominator;
    const float t = ((B.x - A.x) * (A.y - C.y) - (B.y - A.y) * (A.x - C.x)) / denominator;
    if (S) *S = s;
    if (T) *T = t;
    return true;
}

const Vec2 Vec2::ZERO(0.0f, 0.0f);
const Vec2 Vec2::ONE(1.0f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0.0f, 0.0f);

float Vec3::length() const { return std::sqrt(lengthSquared()); }

// The result is built aside because dst may be a or b, as in the member version below.
void Vec3::cross(const Vec3& a, const Vec3& b, Vec3* dst) {
    const Vec3 r(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    *dst = r;
}

void Vec3::cross(const Vec3& other) { cross(*this, other, this); }

void Vec3::normalize() {
    float n = length();
    if (n > 0.0f) *this = *this * (1.0f / n);
}

Vec3 Vec3::getNormalized() const {
    Vec3 v = *this;
    v.normalize();
    return v;
}

const Vec3 Vec3::ZERO(0.0f, 0.0f, 0.0f);
const Vec3 Vec3::ONE(1.0f, 1.0f, 1.0f);
const Vec3 Vec3::UNIT_X(1.0f, 0.0f, 0.0f);
const Vec3 Vec3::UNIT_Y(0.0f, 1.0f, 0.0f);
const Vec3 Vec3::UNIT_Z(0.0f, 0.0f, 1.0f);

const Vec4 Vec4::ZERO(0.0f, 0.0f, 0.0f, 0.0f);

const Size Size::ZERO(0.0f, 0.0f);

// Covers any gap too: (0, 0, 2, 2) with (5, 1, 1, 1) gives (0, 0, 6, 2). An empty rectangle still
// counts by its origin.
Rect Rect::unionWithRect(const Rect& o) const {
    const float minX = std::min(getMinX(), o.getMinX());
    const float minY = std::min(getMinY(), o.getMinY());
    const float maxX = std::max(getMaxX(), o.getMaxX());
    const float maxY = std::max(getMaxY(), o.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

const Rect Rect::ZERO(0.0f, 0.0f, 0.0f, 0.0f);

// This offset also goes through o: moving by 3, then scaling by 2, gives tx = 6.
AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    return AffineTransform{a * o.a + b * o.c,         a * o.b + b * o.d,         c * o.a + d * o.c,
                           c * o.b + d * o.d,         tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

// With a scale of 2 and tx = 6, det is 4, so the scale becomes 0.5 and tx becomes -12 / 4 = -3.
AffineTransform AffineTransform::invert() const {
    const float det = a * d - b * c;
    if (det == 0.0f) return IDENTITY;
    return AffineTransform{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

const AffineTransform AffineTransform::IDENTITY = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

}  // namespace engine
