/*
 * Holds a fixed list of portrait screen sizes, built on the first getInstance() and kept until the
 * process ends. A position in the list is also the preset's identity: findBySize() turns a view
 * size into that position, and the view menu writes it at the end of its item ids and reads it
 * back on a click.
 */
#include "app/ScreenPresetTable.h"

#include <algorithm>
#include <cmath>

ScreenPresetTable* ScreenPresetTable::getInstance() {
    static ScreenPresetTable* table = new ScreenPresetTable();
    return table;
}

ScreenPresetTable::ScreenPresetTable()
    : std::vector<ScreenPreset>{
          {"iPhone 3Gs (320x480)", 320, 480},       {"iPhone 4 (640x960)", 640, 960},
          {"iPhone 5 (640x1136)", 640, 1136},       {"iPhone 6 (750x1334)", 750, 1334},
          {"iPhone 6Plus (1242x2208)", 1242, 2208}, {"iPad (768x1024)", 768, 1024},
          {"iPad Retina (1536x2048)", 1536, 2048},  {"Android (480x800)", 480, 800},
          {"Android (480x854)", 480, 854},          {"Android (540x960)", 540, 960},
          {"Android (600x1024)", 600, 1024},        {"Android (720x1280)", 720, 1280},
          {"Android (800x1280)", 800, 1280},        {"Android (1080x1920)", 1080, 1920},
      } {}

int ScreenPresetTable::findBySize(const engine::Size& size) const {
    // Truncated in double precision, so that no float is out of range.
    double width = std::trunc(static_cast<double>(size.width));
    double height = std::trunc(static_cast<double>(size.height));
    // Sorting the two sides makes the match independent of direction: 960x640 and 640x960 both
    // give index 1, and so does 640.9x960 after truncation.
    double shorter = std::min(width, height), longer = std::max(width, height);
    for (std::size_t i = 0; i < this->size(); ++i) {
        const ScreenPreset& preset = (*this)[i];
        if (preset.width == shorter && preset.height == longer) return static_cast<int>(i);
    }
    return -1;
}
