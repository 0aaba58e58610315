/*
 * Declares the matrix that turns Vec3, Vec4 and Quaternion values into transforms. Vectors are
 * columns, so in a * b the right-hand matrix applies first. The static create functions replace
 * all of *dst, while the non-static translate, scale and rotate add to what the matrix already
 * holds.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace engine {

// A 4x4 float matrix stored column-major: m[column * 4 + row]; the
// translation sits in m[12], m[13], m[14].
class Mat4 {
public:
    float m[16];

    Mat4();  // identity
    // Takes the entries as they are written on paper, row by row, unlike the pointer constructor
    // below.
    Mat4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
         float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44);
    // Explicit, so that a float pointer never turns into a matrix unnoticed.
    explicit Mat4(const float* columnMajor);

    void set(const float* columnMajor);
    void setIdentity();
    bool isIdentity() const;

    static void createTranslation(const Vec3& translation, Mat4* dst);
    static void createTranslation(float x, float y, float z, Mat4* dst);
    static void createScale(const Vec3& scale, Mat4* dst);
    static void createRotation(const Quaternion& rotation, Mat4* dst);
    static void createRotation(const Vec3& axis, float angle, Mat4* dst);
    static void createRotationX(float angle, Mat4* dst);
    static void createRotationY(float angle, Mat4* dst);
    static void createRotationZ(float angle, Mat4* dst);
    static void multiply(const Mat4& a, const Mat4& b, Mat4* dst);

    float determinant() const;
    // Leaves the matrix unchanged and returns false when it is singular.
    bool inverse();
    Mat4 getInversed() const;
    void transpose();
    // Becomes this * other; passing the matrix itself squares it.
    void multiply(const Mat4& other) { multiply(*this, other, this); }
    void translate(float x, float y, float z);
    void translate(const Vec3& t) { translate(t.x, t.y, t.z); }
    void scale(float s);
    void rotate(const Vec3& axis, float angle);

    // Uses w = 1, so the translation applies.
    void transformPoint(Vec3* point) const;
    // Uses w = 0, so the translation is ignored, as suits directions and offsets.
    void transformVector(Vec3* vector) const;
    void transformVector(float x, float y, float z, float w, Vec3* dst) const;
    // Uses the vector's own w and, unlike the Vec3 forms, writes the fourth component back.
    void transformVector(Vec4* vector) const;
    // Splits into scale, rotation and translation; any output may be null.
    bool decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const;

    Mat4 operator*(const Mat4& other) const {
        Mat4 result;
        multiply(*this, other, &result);
        return result;
    }
    Vec4 operator*(const Vec4& v) const {
        Vec4 result = v;
        transformVector(&result);
        return result;
    }
    // Bitwise and without tolerance, so matrices reached by different arithmetic rarely match.
    bool operator==(const Mat4& other) const;

    static const Mat4 IDENTITY;
    static const Mat4 ZERO;
};

}  // namespace engine
