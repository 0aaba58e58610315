// Draws the waiting screen's pictures and writes them as a C++ source of PNG
// byte arrays: wait_screen_images_generator OUTPUT.cpp
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgba {
    unsigned char r, g, b, a;
};

// A picture of palette indices and its palette.
struct Picture {
    int width;
    int height;
    std::vector<Rgba> palette;
    // Row by row without padding: pixel (x, y) is at y * width + x, the layout encode() hands to
    // libpng with stride 0.
    std::vector<unsigned char> indices;
};

// Needs `t` in 0 to 1 and both ends in 0 to 255, or the cast would change the value.
unsigned char mix(int from, int to, double t) { return static_cast<unsigned char>(std::lround(from + (to - from) * t)); }

// A fixed pseudo-random value in [0, 1) for a cell, so every build draws the same mosaic.
double jitter(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<double>(h % 1000) / 1000.0;
}

// Triangles of 40-pixel cells cut along a diagonal; `lightness` gives the
// gradient at a point, from dark blue (0) to pale cyan (1).
template <class Lightness>
Picture mosaic(int width, int height, Lightness lightness) {
    constexpr int cell = 40;
    constexpr int levels = 64;
    Picture picture{width, height, {}, std::vector<unsigned char>(static_cast<std::size_t>(width) * height)};
    for (int i = 0; i < levels; ++i) {
        const double t = static_cast<double>(i) / (levels - 1);
        picture.palette.push_back({mix(12, 172, t), mix(42, 236, t), mix(96, 246, t), 255});
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int cx = x / cell;
            const int cy = y / cell;
            const int half = (x % cell) > (y % cell) ? 1 : 0;
            // Approximate centroid of the triangle, so its pixels share one shade: pixel (70, 10)
            // has cx 1, cy 0 and half 1, which gives the point (66.4, 13.2).
            const double centreX = (cx + (half ? 0.66 : 0.33)) * cell;
            const double centreY = (cy + (half ? 0.33 : 0.66)) * cell;
            // Doubling cx gives the two triangles of a cell separate keys; the jitter moves the
            // shade by at most 0.06 and may leave the range, hence the clamp.
            double t = lightness(centreX / width, centreY / height) + (jitter(cx * 2 + half, cy) - 0.5) * 0.12;
            t = std::clamp(t, 0.0, 1.0);
            picture.indices[static_cast<std::size_t>(y) * width + x] = static_cast<unsigned char>(std::lround(t * (levels - 1)));
        }
    }
    return picture;
}

// Clamps the point's projection to the ends of the segment; the ends must differ, or the division
// is by zero.
double segment_distance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The drop: a circle with a point above it, whose sides touch the circle.
// Signed distance to its outline, negative inside.
struct Drop {
    // The apex must lie farther from the centre than `r`; otherwise no tangent exists and the
    // square root gets a negative value.
    double cx = 226, cy = 330, r = 170, apexX = 226, apexY = 40;
    double tangentX[2], tangentY;
    Drop() {
        // Apex, centre and touching point form a right triangle: d is 290, along about 235, and
        // the sides touch at x 88.3 and 363.7, y 230.3.
        const double d = cy - apexY;
        const double angle = std::asin(r / d);
        const double along = std::sqrt(d * d - r * r);
        tangentX[0] = apexX - along * std::sin(angle);
        tangentX[1] = apexX + along * std::sin(angle);
        tangentY = apexY + along * std::cos(angle);
    }
    bool inside(double x, double y) const {
        if (std::hypot(x - cx, y - cy) <= r) return true;
        if (y < apexY || y > tangentY) return false;
        // Half the width between the sides grows linearly from 0 at the apex to about 137.7 at
        // tangentY.
        return std::fabs(x - apexX) <= (y - apexY) / (tangentY - apexY) * (tangentX[1] - apexX);
    }
    double distance(double x, double y) const {
        double nearest = std::min(segment_distance(x, y, apexX, apexY, tangentX[0], tangentY),
                                  segment_distance(x, y, apexX, apexY, tangentX[1], tangentY));
        // y grows downwards, so a ratio of at least about -0.586 means at or below the touching
        // points. At the exact centre the ratio is undefined, and the sides already give the
        // radius as distance.
        const double fromCentre = std::hypot(x - cx, y - cy);
        // Only the arc below the points where the sides touch is outline.
        if (fromCentre > 0 && (y - cy) / fromCentre >= (tangentY - cy) / r) nearest = std::min(nearest, std::fabs(fromCentre - r));
        return inside(x, y) ? -nearest : nearest;
    }
};

// 5 x 7 glyphs of the word on the button.
const char* const PLAY[4][7] = {
    {"1111.", "1...1", "1...1", "1111.", "1....", "1....", "1...."},
    {"1....", "1....", "1....", "1....", "1....", "1....", "11111"},
    {".111.", "1...1", "1...1", "11111", "1...1", "1...1", "1...1"},
    {"1...1", "1...1", ".1.1.", "..1..", "..1..", "..1..", "..1.."},
};

// Each glyph square is 8 pixels and each letter six columns, the last blank; x 190 gives gx 7,
// column 1 of the second letter.
bool in_word(int x, int y) {
    constexpr int scale = 8, left = 226 - (4 * 6 * scale - scale) / 2, top = 300;
    const int gx = (x - left) / scale, gy = (y - top) / scale;
    // x and y are tested themselves because division truncates toward zero: x 133 would also give
    // gx 0.
    if (x < left || y < top || gy >= 7 || gx >= 4 * 6) return false;
    return gx % 6 < 5 && PLAY[gx / 6][gy][gx % 6] == '1';
}

// Palette layout: 0 clear, 1 to 16 shadow, 17 to 216 blue, 217 white. The index arithmetic below
// depends on this order of the push_backs.
Picture play_button() {
    const Drop drop;
    Picture picture{452, 544, {}, std::vector<unsigned char>(452u * 544u)};
    picture.palette.push_back({0, 0, 0, 0});
    constexpr int shadows = 16, blues = 200;
    for (int i = 1; i <= shadows; ++i) picture.palette.push_back({20, 30, 50, static_cast<unsigned char>(i * 9)});
    for (int i = 0; i < blues; ++i) {
        const double t = static_cast<double>(i) / (blues - 1);
        picture.palette.push_back({mix(8, 150, t), mix(60, 215, t), mix(150, 255, t), 255});
    }
    const unsigned char white = static_cast<unsigned char>(picture.palette.size());
    picture.palette.push_back({255, 255, 255, 255});
    for (int y = 0; y < 544; ++y) {
        for (int x = 0; x < 452; ++x) {
            unsigned char index = 0;
            if (drop.distance(x, y) <= 0) {
                // Lit from the upper left, with a gloss band across the top.
                double t = 1.0 - (y - drop.apexY) / (drop.cy + drop.r - drop.apexY) * 0.8 - (x - drop.cx) / 900.0;
                if (std::hypot(x - 190.0, y - 240.0) < 90) t += 0.2;
                index = static_cast<unsigned char>(1 + shadows + std::lround(std::clamp(t, 0.0, 1.0) * (blues - 1)));
                if (in_word(x, y)) index = white;
            } else {
                // 1 at the centre of a flat ellipse below the drop, 0 on its rim and negative
                // beyond, where the pixel stays clear.
                const double shadow = 1.0 - std::hypot((x - 226.0) / 170.0, (y - 522.0) / 16.0);
                if (shadow > 0) index = static_cast<unsigned char>(1 + std::lround(shadow * (shadows - 1)));
            }
            picture.indices[static_cast<std::size_t>(y) * 452 + x] = index;
        }
    }
    return picture;
}

// White whose opacity follows the distance outside the drop, on a canvas of the button's size so
// that both pictures line up.
Picture glow() {
    const Drop drop;
    Picture picture{452, 544, {}, std::vector<unsigned char>(452u * 544u)};
    picture.palette.push_back({255, 255, 255, 0});
    for (int i = 1; i < 16; ++i) picture.palette.push_back({255, 255, 255, static_cast<unsigned char>(i * 17)});
    for (int y = 0; y < 544; ++y) {
        for (int x = 0; x < 452; ++x) {
            const double d = drop.distance(x, y);
            // Rises from 0.5 at the outline to 1 at 8 pixels out, then falls to 0 at 24; the
            // outline itself gets entry 8, alpha 136.
            const double strength = d < 0 || d > 24 ? 0.0 : 1.0 - std::fabs(d - 8) / 16;
            picture.indices[static_cast<std::size_t>(y) * 452 + x] =
                static_cast<unsigned char>(std::lround(std::clamp(strength, 0.0, 1.0) * 15));
        }
    }
    return picture;
}

// The libpng palette writer picks the bit depth from the number of palette
// entries (16 or fewer: 4 bits) and writes the transparency of an alpha palette.
std::vector<unsigned char> encode(const Picture& picture) {
    // A colormap entry has four bytes with alpha and three without; the format below must agree
    // with it.
    const bool alpha = std::any_of(picture.palette.begin(), picture.palette.end(), [](const Rgba& c) { return c.a != 255; });
    std::vector<unsigned char> colormap;
    for (const Rgba& c : picture.palette) {
        colormap.insert(colormap.end(), {c.r, c.g, c.b});
        if (alpha) colormap.push_back(c.a);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = alpha ? PNG_FORMAT_RGBA_COLORMAP : PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(picture.palette.size());
    png_alloc_size_t size = 0;
    // A macro that takes `image` and `size` by name and encodes with no buffer, to learn the size
    // needed.
    png_image_write_get_memory_size(image, size, 0, picture.indices.data(), 0, colormap.data());
    std::vector<unsigned char> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.indices.data(), 0, colormap.data())) {
        std::fprintf(stderr, "png: %s\n", image.message);
        std::exit(1);
    }
    // After the second call `size` holds the bytes written.
    bytes.resize(size);
    return bytes;
}

// `name` must match a declaration in the header: a const object has internal linkage by default,
// and the header's extern is what makes it visible to other sources.
void write_array(std::FILE* out, const char* name, const std::vector<unsigned char>& bytes) {
    std::fprintf(out, "namespace {\nconst unsigned char %s_bytes[] = {", name);
    for (std::size_t i = 0; i < bytes.size(); ++i) std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n" : "", bytes[i]);
    std::fprintf(out, "\n};\n}  // namespace\nconst EmbeddedImage %s{%s_bytes, sizeof(%s_bytes)};\n\n", name, name, name);
}

}  // namespace

// Exit status 2 means wrong usage, 1 a failure to open, encode or close.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) return 1;
    std::fprintf(out, "// Generated by wait_screen_images_generator.\n#include \"lib/runtime/wait_screen_images.h\"\n\n");
    // Landscape: lightening from the upper left toward the bottom right of centre.
    write_array(out, "landscape_background_png", encode(mosaic(1280, 800, [](double x, double y) {
                    return 1.0 - std::hypot(x - 0.62, y - 0.72) / 1.0;
                })));
    // Portrait: lightest along the vertical centre line and at the bottom.
    write_array(out, "portrait_background_png", encode(mosaic(800, 1280, [](double x, double y) {
                    // 0 in the top corners, 0.45 in the bottom ones, 1 at the bottom centre.
                    return 0.55 * (1.0 - std::fabs(x - 0.5) * 2) + 0.45 * y;
                })));
    write_array(out, "play_button_png", encode(play_button()));
    write_array(out, "glow_png", encode(glow()));
    // Closing writes out what is still buffered, so its failure must reach the exit status.
    return std::fclose(out) == 0 ? 0 : 1;
}
