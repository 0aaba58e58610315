/*
 * Defines a four-component vector, with componentwise arithmetic, for use with full 4x4 matrices.
 */
#pragma once

namespace engine {

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Starts at 0, so Mat4 applies no translation to a default w; set it to 1 for a point.
    float w = 0.0f;

    Vec4() = default;
    Vec4(float xValue, float yValue, float zValue, float wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}

    // Includes w, unlike the Vec3 product.
    float dot(const Vec4& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    Vec4 operator+(const Vec4& o) const { return Vec4(x + o.x, y + o.y, z + o.z, w + o.w); }
    Vec4 operator-(const Vec4& o) const { return Vec4(x - o.x, y - o.y, z - o.z, w - o.w); }
    Vec4 operator*(float s) const { return Vec4(x * s, y * s, z * s, w * s); }
    bool operator==(const Vec4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const Vec4& o) const { return !(*this == o); }

    static const Vec4 ZERO;
};

}  // namespace engine
