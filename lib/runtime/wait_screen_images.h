#pragma once

#include <cstddef>

// The waiting screen's pictures as PNG files, drawn at build time by
// wait_screen_images_generator.cpp.
struct EmbeddedImage {
    const unsigned char* data;
    std::size_t size;
};

// 1280 x 800 and 800 x 1280, 8-bit palette: a mosaic of blue triangles.
extern const EmbeddedImage landscape_background_png;
extern const EmbeddedImage portrait_background_png;
// 452 x 544, 8-bit palette with transparency: the drop-shaped PLAY button.
extern const EmbeddedImage play_button_png;
// 452 x 544, 4-bit palette with transparency: a halo along the button's outline.
extern const EmbeddedImage glow_png;
