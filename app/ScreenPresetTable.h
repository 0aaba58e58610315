#pragma once

#include <vector>

#include "app/ScreenPreset.h"
#include "engine/math/Size.h"

// The screen sizes of common phones and tablets that the host's view menu
// offers, in portrait form; one per process.
class ScreenPresetTable : public std::vector<ScreenPreset> {
public:
    static ScreenPresetTable* getInstance();

    int count() const { return static_cast<int>(size()); }
    // The index must be below count().
    ScreenPreset at(int index) const { return std::vector<ScreenPreset>::at(static_cast<std::size_t>(index)); }
    // The index of the preset with the size's smaller side as its width and
    // the larger as its height, or -1.
    int findBySize(const engine::Size& size) const;

private:
    ScreenPresetTable();
};
