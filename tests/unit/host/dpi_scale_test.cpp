/*
 * Checks dpi_scale_for on both sides of each band edge, such as 119 and 120, and for zero and
 * negative input.
 */
#include <gtest/gtest.h>

#include "app/SimulatorWin.h"

namespace {

TEST(DpiScale, BandsOfTheScreensPixelsPerInch) {
    const struct {
        int dpi;
        float scale;
    } cases[] = {{0, 1.0f},    {72, 1.0f},    {96, 1.0f},   {119, 1.0f}, {120, 1.25f}, {143, 1.25f},
                 {144, 1.5f},  {191, 1.5f},   {192, 2.0f},  {400, 2.0f}, {-5, 1.0f}};
    for (const auto& c : cases) EXPECT_EQ(c.scale, dpi_scale_for(c.dpi)) << c.dpi;
}

}  // namespace
