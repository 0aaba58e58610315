/*
 * Checks matrix layout, transforms, inversion and decomposition, and the crossing of two lines,
 * against values that can be worked out by hand. Computed results are compared with a small
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"

namespace {

void expectMatNear(const engine::Mat4& a, const engine::Mat4& b) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-5f) << "element " << i;
}

TEST(Mat4Test, ColumnMajorTranslationAndTransform) {
    engine::Mat4 t;
    engine::Mat4::createTranslation(1, 2, 3, &t);
    // In column-major storage the translation fills the fourth column, elements 12 to 14.
    EXPECT_EQ(t.m[12], 1);
    EXPECT_EQ(t.m[13], 2);
    EXPECT_EQ(t.m[14], 3);
    engine::Vec3 p(1, 1, 1);
    t.transformPoint(&p);
    EXPECT_EQ(p, engine::Vec3(2, 3, 4));
    engine::Vec3 v(1, 1, 1);
    // A direction ignores translation, unlike the point above, which moved from (1, 1, 1) to (2,
    // 3, 4).
    t.transformVector(&v);
    EXPECT_EQ(v, engine::Vec3(1, 1, 1));

    engine::Mat4 r;
    engine::Mat4::createRotationZ(static_cast<float>(M_PI / 2), &r);
    engine::Vec3 x(1, 0, 0);
    r.transformVector(&x);
    EXPECT_NEAR(x.x, 0, 1e-6f);
    EXPECT_NEAR(x.y, 1, 1e-6f);
}

TEST(Mat4Test, InverseAndDecomposeRoundTrip) {
    engine::Mat4 t, r, s, m;
    engine::Mat4::createTranslation(4, -2, 7, &t);
    engine::Mat4::createRotation(engine::Vec3(1, 2, 3), 0.7f, &r);
    engine::Mat4::createScale(engine::Vec3(2, 3, 0.5f), &s);
    // Scale applies first, then rotation, then translation. decompose can recover the three parts
    // because they were combined in this order.
    m = t * r * s;

    expectMatNear(m * m.getInversed(), engine::Mat4::IDENTITY);

    engine::Vec3 scale, translation;
    engine::Quaternion rotation;
    ASSERT_TRUE(m.decompose(&scale, &rotation, &translation));
    EXPECT_NEAR(scale.x, 2, 1e-5f);
    EXPECT_NEAR(scale.y, 3, 1e-5f);
    EXPECT_NEAR(scale.z, 0.5f, 1e-5f);
    EXPECT_EQ(translation, engine::Vec3(4, -2, 7));
    engine::Mat4 rebuilt;
    engine::Mat4::createRotation(rotation, &rebuilt);
    expectMatNear(rebuilt, r);

    engine::Mat4 singular = engine::Mat4::ZERO;
    // A failed inversion reports false and must leave the matrix untouched.
    EXPECT_FALSE(singular.inverse());
    EXPECT_EQ(singular, engine::Mat4::ZERO);
}

TEST(Vec2Test, LineIntersection) {
    float s = -1, t = -1;
    // The diagonals cross at (1, 1), halfway along both, so both parameters are 0.5.
    EXPECT_TRUE(engine::Vec2::isLineIntersect({0, 0}, {2, 2}, {0, 2}, {2, 0}, &s, &t));
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FALSE(engine::Vec2::isLineIntersect({0, 0}, {1, 0}, {0, 1}, {1, 1}));  // parallel
    EXPECT_FALSE(engine::Vec2::isLineIntersect({0, 0}, {0, 0}, {0, 1}, {1, 1}));  // degenerate
}

}  // namespace
