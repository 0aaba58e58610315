/*
 * Checks the shared table of screen sizes: its count and order, that each entry is portrait with
 * its own size in its title, and that a size can be looked up in either orientation.
 */
#include <gtest/gtest.h>

#include "app/ScreenPresetTable.h"

namespace {

TEST(ScreenPresets, FourteenPortraitSizes) {
    ScreenPresetTable* table = ScreenPresetTable::getInstance();
    EXPECT_EQ(table, ScreenPresetTable::getInstance());
    ASSERT_EQ(14, table->count());
    EXPECT_EQ("iPhone 3Gs (320x480)", table->at(0).title);
    EXPECT_EQ("Android (1080x1920)", table->at(13).title);
    for (int i = 0; i < table->count(); ++i) {
        ScreenPreset preset = table->at(i);
        EXPECT_LT(preset.width, preset.height) << preset.title;
        std::string size = "(" + std::to_string(preset.width) + "x" + std::to_string(preset.height) + ")";
        EXPECT_NE(std::string::npos, preset.title.find(size)) << preset.title;
    }
}

// Fractions are cut off, so 640.9 by 960.2 still finds the 640x960 entry at index 1. No match
// gives -1. A width of 1e30 does not fit an int, and converting it would be undefined, so it has
// to be ruled out beforehand.
TEST(ScreenPresets, FindBySize) {
    const struct {
        engine::Size size;
        int index;
    } cases[] = {
        {{1136, 640}, 2},      {{640, 1136}, 2},  {{960, 640}, 1},     {{1000, 1000}, -1},
        {{640.9f, 960.2f}, 1}, {{320, 480}, 0},   {{1920, 1080}, 13},  {{0, 0}, -1},
        {{1e30f, 640}, -1},    {{-640, -960}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.index, ScreenPresetTable::getInstance()->findBySize(c.size))
            << c.size.width << "x" << c.size.height;
}

}  // namespace
