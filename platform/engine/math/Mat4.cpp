/*
 * Builds, combines, inverts and takes apart 4x4 matrices. The create functions fill a whole matrix
 * from a translation, scale or rotation. The in-place translate, scale and rotate build one of
 * these in a local and multiply it in on the right, so it acts on a point before whatever the
 * matrix already did. Multiplication, inversion, transposition and vector transforms finish
 * reading their input before they write, which lets one object be both input and output.
 */
#include "engine/math/Mat4.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Constant-initialized, so it is ready even when a global Mat4 is constructed during start-up.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Mat4::Mat4() { set(kIdentity); }

Mat4::Mat4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
           float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44) {
    // Arguments are given row by row; storage is column by column.
    const float values[16] = {m11, m21, m31, m41, m12, m22, m32, m42,
                              m13, m23, m33, m43, m14, m24, m34, m44};
    set(values);
}

Mat4::Mat4(const float* columnMajor) { set(columnMajor); }

// Copies 16 floats with memcpy, so the source must hold that many and must not overlap m.
void Mat4::set(const float* columnMajor) { std::memcpy(m, columnMajor, sizeof(m)); }

void Mat4::setIdentity() { set(kIdentity); }

// Compares bits, not values: an entry of -0.0f makes this false although it equals 0.0f.
bool Mat4::isIdentity() const { return std::memcmp(m, kIdentity, sizeof(m)) == 0; }

bool Mat4::operator==(const Mat4& other) const { return std::memcmp(m, other.m, sizeof(m)) == 0; }

void Mat4::createTranslation(float x, float y, float z, Mat4* dst) {
    dst->setIdentity();
    dst->m[12] = x;
    dst->m[13] = y;
    dst->m[14] = z;
}

void Mat4::createTranslation(const Vec3& t, Mat4* dst) { createTranslation(t.x, t.y, t.z, dst); }

void Mat4::createScale(const Vec3& s, Mat4* dst) {
    dst->setIdentity();
    dst->m[0] = s.x;
    dst->m[5] = s.y;
    dst->m[10] = s.z;
}

// Expects a unit quaternion; the doubled products give a pure rotation only at length 1. A quarter
// turn about z has z = w = 0.7071, so zz and wz come to about 1 and the first column becomes (0,
// 1, 0): x turns into y.
void Mat4::createRotation(const Quaternion& q, Mat4* dst) {
    const float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    const float values[16] = {1.0f - yy - zz, xy + wz, xz - wy, 0.0f,
                              xy - wz, 1.0f - xx - zz, yz + wx, 0.0f,
                              xz + wy, yz - wx, 1.0f - xx - yy, 0.0f,
                              0.0f, 0.0f, 0.0f, 1.0f};
    dst->set(values);
}

// The axis may have any length, as the Quaternion constructor normalizes it; a zero axis gives the
// identity.
void Mat4::createRotation(const Vec3& axis, float angle, Mat4* dst) {
    createRotation(Quaternion(axis, angle), dst);
}

void Mat4::createRotationX(float angle, Mat4* dst) {
    const float c = std::cos(angle), s = std::sin(angle);
    dst->setIdentity();
    dst->m[5] = c;
    dst->m[6] = s;
    dst->m[9] = -s;
    dst->m[10] = c;
}

// A positive angle turns z towards x, so the minus sign sits in m[2], below the diagonal, unlike
// in the X and Z versions.
void Mat4::createRotationY(float angle, Mat4* dst) {
    const float c = std::cos(angle), s = std::sin(angle);
    dst->setIdentity();
    dst->m[0] = c;
    dst->m[2] = -s;
    dst->m[8] = s;
    dst->m[10] = c;
}

void Mat4::createRotationZ(float angle, Mat4* dst) {
    const float c = std::cos(angle), s = std::sin(angle);
    dst->setIdentity();
    dst->m[0] = c;
    dst->m[1] = s;
    dst->m[4] = -s;
    dst->m[5] = c;
}

// Each entry is a row of a times a column of b, so b acts first on a vector. The local product
// keeps both inputs intact until the end, so dst may be a or b.
void Mat4::multiply(const Mat4& a, const Mat4& b, Mat4* dst) {
    float product[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            product[column * 4 + row] = sum;
        }
    dst->set(product);
}

namespace {
// Cofactor terms shared by the determinant and the inverse.
struct Minors {
    // The a terms are 2x2 determinants from the first two columns, the b terms from the last two,
    // both over the same row pairs in the same order.
    float a0, a1, a2, a3, a4, a5, b0, b1, b2, b3, b4, b5;
    explicit Minors(const float* m)
        : a0(m[0] * m[5] - m[1] * m[4]), a1(m[0] * m[6] - m[2] * m[4]), a2(m[0] * m[7] - m[3] * m[4]),
          a3(m[1] * m[6] - m[2] * m[5]), a4(m[1] * m[7] - m[3] * m[5]), a5(m[2] * m[7] - m[3] * m[6]),
          b0(m[8] * m[13] - m[9] * m[12]), b1(m[8] * m[14] - m[10] * m[12]),
          b2(m[8] * m[15] - m[11] * m[12]), b3(m[9] * m[14] - m[10] * m[13]),
          b4(m[9] * m[15] - m[11] * m[13]), b5(m[10] * m[15] - m[11] * m[14]) {}
    // Pairs each a term with the b term of the two remaining rows: a0 covers rows 0 and 1, b5 rows
    // 2 and 3.
    float determinant() const { return a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0; }
};
}  // namespace

float Mat4::determinant() const { return Minors(m).determinant(); }

bool Mat4::inverse() {
    const Minors k(m);
    const float det = k.determinant();
    // Values this close to zero count as singular too; the return comes before m is touched.
    if (std::fabs(det) <= 2e-37f) return false;
    // The adjugate, column by column, still to be divided by det. For a diagonal of 2, 4, 5, 1, b5
    // is 5 and det is 40, so the first entry is 4 * 5 = 20 and ends as 20 / 40 = 0.5.
    const float inverse[16] = {
        m[5] * k.b5 - m[6] * k.b4 + m[7] * k.b3,  -m[1] * k.b5 + m[2] * k.b4 - m[3] * k.b3,
        m[13] * k.a5 - m[14] * k.a4 + m[15] * k.a3, -m[9] * k.a5 + m[10] * k.a4 - m[11] * k.a3,
        -m[4] * k.b5 + m[6] * k.b2 - m[7] * k.b1, m[0] * k.b5 - m[2] * k.b2 + m[3] * k.b1,
        -m[12] * k.a5 + m[14] * k.a2 - m[15] * k.a1, m[8] * k.a5 - m[10] * k.a2 + m[11] * k.a1,
        m[4] * k.b4 - m[5] * k.b2 + m[7] * k.b0,  -m[0] * k.b4 + m[1] * k.b2 - m[3] * k.b0,
        m[12] * k.a4 - m[13] * k.a2 + m[15] * k.a0, -m[8] * k.a4 + m[9] * k.a2 - m[11] * k.a0,
        -m[4] * k.b3 + m[5] * k.b1 - m[6] * k.b0, m[0] * k.b3 - m[1] * k.b1 + m[2] * k.b0,
        -m[12] * k.a3 + m[13] * k.a1 - m[14] * k.a0, m[8] * k.a3 - m[9] * k.a1 + m[10] * k.a0};
    for (int i = 0; i < 16; ++i) m[i] = inverse[i] / det;
    return true;
}

// Drops the result of inverse(), so a singular matrix comes back as a plain copy; call inverse()
// where the difference matters.
Mat4 Mat4::getInversed() const {
    Mat4 result(*this);
    result.inverse();
    return result;
}

void Mat4::transpose() {
    const float t[16] = {m[0], m[4], m[8],  m[12], m[1], m[5], m[9],  m[13],
                         m[2], m[6], m[10], m[14], m[3], m[7], m[11], m[15]};
    set(t);
}

// The offset passes through the existing matrix: after a scale by 2, translate(3, 0, 0) leaves 6
// in m[12].
void Mat4::translate(float x, float y, float z) {
    Mat4 t;
    createTranslation(x, y, z, &t);
    multiply(*this, t, this);
}

void Mat4::scale(float s) {
    Mat4 t;
    createScale(Vec3(s, s, s), &t);
    multiply(*this, t, this);
}

void Mat4::rotate(const Vec3& axis, float angle) {
    Mat4 r;
    createRotation(axis, angle, &r);
    multiply(*this, r, this);
}

// Computes no fourth component and does no perspective divide. The coordinates arrive by value, so
// dst may be the vector they came from.
void Mat4::transformVector(float x, float y, float z, float w, Vec3* dst) const {
    dst->set(x * m[0] + y * m[4] + z * m[8] + w * m[12], x * m[1] + y * m[5] + z * m[9] + w * m[13],
             x * m[2] + y * m[6] + z * m[10] + w * m[14]);
}

void Mat4::transformPoint(Vec3* point) const { transformVector(point->x, point->y, point->z, 1.0f, point); }

void Mat4::transformVector(Vec3* vector) const {
    transformVector(vector->x, vector->y, vector->z, 0.0f, vector);
}

void Mat4::transformVector(Vec4* v) const {
    const Vec4 r(v->x * m[0] + v->y * m[4] + v->z * m[8] + v->w * m[12],
                 v->x * m[1] + v->y * m[5] + v->z * m[9] + v->w * m[13],
                 v->x * m[2] + v->y * m[6] + v->z * m[10] + v->w * m[14],
                 v->x * m[3] + v->y * m[7] + v->z * m[11] + v->w * m[15]);
    *v = r;
}

// Expects columns that are scaled, perpendicular axes. On false, the translation and scale have
// already been written and only the rotation is left alone.
bool Mat4::decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const {
    if (translation) translation->set(m[12], m[13], m[14]);
    if (!scale && !rotation) return true;

    Vec3 xaxis(m[0], m[1], m[2]);
    Vec3 yaxis(m[4], m[5], m[6]);
    Vec3 zaxis(m[8], m[9], m[10]);
    float sx = xaxis.length(), sy = yaxis.length(), sz = zaxis.length();
    // A mirrored matrix has no pure rotation, so the flip is put on z whichever axis caused it.
    // Scale (-2, 3, 4) comes out as (2, 3, -4) with a half turn about y.
    if (determinant() < 0) sz = -sz;
    if (scale) scale->set(sx, sy, sz);
    if (!rotation) return true;

    const float tolerance = 2e-37f;
    if (std::fabs(sx) < tolerance || std::fabs(sy) < tolerance || std::fabs(sz) < tolerance) return false;
    xaxis = xaxis * (1.0f / sx);
    yaxis = yaxis * (1.0f / sy);
    zaxis = zaxis * (1.0f / sz);

    // For a rotation this sum is 4 * w * w. Near a half turn it approaches zero, so the other
    // branches divide by the largest of x, y and z instead.
    const float trace = xaxis.x + yaxis.y + zaxis.z + 1.0f;
    if (trace > 1e-6f) {
        const float s = 0.5f / std::sqrt(trace);
        *rotation = Quaternion((yaxis.z - zaxis.y) * s, (zaxis.x - xaxis.z) * s, (xaxis.y - yaxis.x) * s, 0.25f / s);
    } else if (xaxis.x > yaxis.y && xaxis.x > zaxis.z) {
        const float s = 0.5f / std::sqrt(1.0f + xaxis.x - yaxis.y - zaxis.z);
        *rotation = Quaternion(0.25f / s, (yaxis.x + xaxis.y) * s, (zaxis.x + xaxis.z) * s, (yaxis.z - zaxis.y) * s);
    } else if (yaxis.y > zaxis.z) {
        const float s = 0.5f / std::sqrt(1.0f + yaxis.y - xaxis.x - zaxis.z);
        *rotation = Quaternion((yaxis.x + xaxis.y) * s, 0.25f / s, (zaxis.y + yaxis.z) * s, (zaxis.x - xaxis.z) * s);
    } else {
        const float s = 0.5f / std::sqrt(1.0f + zaxis.z - xaxis.x - yaxis.y);
        *rotation = Quaternion((zaxis.x + xaxis.z) * s, (zaxis.y + yaxis.z) * s, 0.25f / s, (xaxis.y - yaxis.x) * s);
    }
    return true;
}

const Mat4 Mat4::IDENTITY;
const Mat4 Mat4::ZERO(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

}  // namespace engine
