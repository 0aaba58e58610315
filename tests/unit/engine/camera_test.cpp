/*
 * Checks a camera's conversions between world and screen positions on a headless 960 by 640 view.
 * The fixture gives the director its view before creating the camera, and resets the director
 * after each test. Known points are projected, taken back through unproject, and compared within
 * small tolerances.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->setOpenGLView(engine::GLView::createHeadless(engine::Size(960, 640)));
        camera = engine::Camera::create();
    }
    void TearDown() override { engine::Director::resetInstance(); }
    engine::Camera* camera = nullptr;
};

struct PlaneCase {
    Vec3 world;
    Vec2 screen;
};

// The plane z = 0 fills the design size at one unit per pixel; the screen counts from the top left.
TEST_F(CameraTest, ThePlaneZeroMapsOneUnitToOnePixel) {
    // World y grows upwards and screen y downwards, so (240, 480) lands at 640 - 480 = 160.
    const PlaneCase cases[] = {
        {{0, 0, 0}, {0, 640}}, {{960, 640, 0}, {960, 0}}, {{480, 320, 0}, {480, 320}}, {{240, 480, 0}, {240, 160}}};
    for (const PlaneCase& c : cases) {
        const Vec2 screen = camera->project(c.world);
        EXPECT_NEAR(c.screen.x, screen.x, 1e-2) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(c.screen.y, screen.y, 1e-2) << c.world.x << "," << c.world.y;
    }
}

TEST_F(CameraTest, UnprojectUndoesProject) {
    // The second point projects outside the screen, and the last two lie off the zero plane.
    const Vec3 points[] = {{100, 200, 0}, {-50, 700, 30}, {480, 320, -200}};
    for (const Vec3& point : points) {
        const Vec2 screen = camera->project(point);
        // The depth of the point: where the ray through its pixel meets it.
        const Vec3 near = camera->unproject(Vec3(screen.x, screen.y, 0.0f));
        const Vec3 far = camera->unproject(Vec3(screen.x, screen.y, 1.0f));
        // project returns no depth, so t is the fraction of the way from near to far at which the
        // ray reaches the point's z.
        const float t = (point.z - near.z) / (far.z - near.z);
        EXPECT_NEAR(point.x, near.x + t * (far.x - near.x), 1e-1);
        EXPECT_NEAR(point.y, near.y + t * (far.y - near.y), 1e-1);
    }
}

TEST_F(CameraTest, TheViewportFormScalesTheScreen) {
    // (240, 160) is the centre of 480 by 320, as (480, 320) is of 960 by 640, so both must give
    // one world point.
    const Vec3 half(240, 160, 0.5f);
    Vec3 fromHalf;
    camera->unproject(engine::Size(480, 320), &half, &fromHalf);
    const Vec3 fromDesign = camera->unproject(Vec3(480, 320, 0.5f));
    EXPECT_NEAR(fromDesign.x, fromHalf.x, 1e-2);
    EXPECT_NEAR(fromDesign.y, fromHalf.y, 1e-2);
    EXPECT_NEAR(fromDesign.z, fromHalf.z, 1e-2);
}

}  // namespace
