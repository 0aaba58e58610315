#pragma once

#include <string>

// A named screen size, in pixels.
struct ScreenPreset {
    std::string title;
    int width = 0;
    int height = 0;
};
