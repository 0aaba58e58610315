/*
 * Defines the 2D vector used for points, offsets and anchors, with componentwise arithmetic that
 * works on values. Only the operations that need a square root, the line test and the constants
 * are defined out of line.
 */
#pragma once

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    Vec2() = default;
    Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    void set(float xValue, float yValue) { x = xValue, y = yValue; }
    bool isZero() const { return x == 0.0f && y == 0.0f; }
    float length() const;
    // Needs no square root, so it is the cheaper choice for comparing lengths.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& other) const { return (*this - other).length(); }
    // Zero when the vectors are perpendicular, negative when they point apart.
    float dot(const Vec2& other) const { return x * other.x + y * other.y; }
    void normalize();
    Vec2 getNormalized() const;

    Vec2 operator+(const Vec2& o) const { return Vec2(x + o.x, y + o.y); }
    Vec2 operator-(const Vec2& o) const { return Vec2(x - o.x, y - o.y); }
    Vec2 operator-() const { return Vec2(-x, -y); }
    Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    // Does not check for zero; normalize() tests the length before it divides.
    Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    Vec2& operator+=(const Vec2& o) { return x += o.x, y += o.y, *this; }
    Vec2& operator-=(const Vec2& o) { return x -= o.x, y -= o.y, *this; }
    Vec2& operator*=(float s) { return x *= s, y *= s, *this; }
    // Exact comparison, so rounding differences count and a NaN never equals itself.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }

    // Whether the lines AB and CD cross; S and T (when given) receive the
    // parameters of the hit point along AB and CD.
    static bool isLineIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D,
                                float* S = nullptr, float* T = nullptr);

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

// Lets the factor stand on the left as well.
inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

}  // namespace engine
