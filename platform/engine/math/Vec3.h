/*
 * Defines the 3D vector that the matrix, quaternion and navigation code pass around. Methods
 * returning void change the object or write through dst; the operators, apart from +=, return a
 * new value.
 */
#pragma once

namespace engine {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vec3() = default;
    Vec3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    void set(float xValue, float yValue, float zValue) { x = xValue, y = yValue, z = zValue; }
    bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
    float length() const;
    float lengthSquared() const { return x * x + y * y + z * z; }
    float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    // Replaces this vector with this x other. Order matters: UNIT_X crossed with UNIT_Y gives
    // UNIT_Z, and swapping them gives its negative.
    void cross(const Vec3& other);
    static void cross(const Vec3& a, const Vec3& b, Vec3* dst);
    void normalize();
    // Leaves the original alone; a zero vector comes back as zero, so do not assume length 1.
    Vec3 getNormalized() const;

    Vec3 operator+(const Vec3& o) const { return Vec3(x + o.x, y + o.y, z + o.z); }
    Vec3 operator-(const Vec3& o) const { return Vec3(x - o.x, y - o.y, z - o.z); }
    Vec3 operator-() const { return Vec3(-x, -y, -z); }
    Vec3 operator*(float s) const { return Vec3(x * s, y * s, z * s); }
    Vec3& operator+=(const Vec3& o) { return x += o.x, y += o.y, z += o.z, *this; }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vec3& o) const { return !(*this == o); }

    static const Vec3 ZERO;
    static const Vec3 ONE;
    static const Vec3 UNIT_X;
    static const Vec3 UNIT_Y;
    static const Vec3 UNIT_Z;
};

}  // namespace engine
