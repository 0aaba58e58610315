/*
 * Paints text into a coverage image by walking the code points with a pen, loading each glyph and
 * blending its bitmap in at the pen's place. Line breaks follow the same rule as the label's
 * measuring pass, which supplies the image's size. Whatever falls outside the image is clipped.
 */
#include "engine/core/LabelGlyphs.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// `left` and `top` may be negative or reach past the image, as when the label's dimensions are
// smaller than its text; each pixel is tested on its own.
void blit(const FT_Bitmap& bitmap, int left, int top, int width, int height, std::vector<unsigned char>* image) {
    for (unsigned int row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= height) continue;
        for (unsigned int column = 0; column < bitmap.width; ++column) {
            const int x = left + static_cast<int>(column);
            if (x < 0 || x >= width) continue;
            unsigned char& pixel = (*image)[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                            static_cast<std::size_t>(x)];
            // Keeping the larger value stops the empty border of one glyph's bitmap from erasing a
            // neighbour it overlaps. Rows are stepped by pitch, since it can differ from the
            // width.
            pixel = std::max(pixel, bitmap.buffer[static_cast<std::ptrdiff_t>(row) * bitmap.pitch + column]);
        }
    }
}

}  // namespace

std::vector<unsigned char> rasterise_glyphs(FT_Face face, const std::vector<char32_t>& points, float maxLineWidth,
                                            int width, int height) {
    std::vector<unsigned char> image(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const float lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    const float ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    float pen = 0;
    int line = 0;
    for (const char32_t point : points) {
        if (point == U'\n') {
            ++line;
            pen = 0;
            continue;
        }
        // The rendered bitmap lives in the face's single glyph slot and the next load overwrites
        // it, so it is copied out within this pass.
        if (FT_Load_Char(face, point, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = face->glyph;
        const float advance = static_cast<float>(glyph->advance.x) / 64.0f;
        if (maxLineWidth > 0 && pen > 0 && pen + advance > maxLineWidth) {
            ++line;
            pen = 0;
        }
        // With a line height of 20 and an ascender of 15, the second line's baseline is at 35; a
        // glyph whose bitmap_top is 12 then starts at row 23.
        const float baseline = static_cast<float>(line) * lineHeight + ascender;
        // Only the drawing position is rounded. The pen keeps its fraction, so rounding errors do
        // not add up along a line.
        blit(glyph->bitmap, static_cast<int>(std::lround(pen)) + glyph->bitmap_left,
             static_cast<int>(std::lround(baseline)) - glyph->bitmap_top, width, height, &image);
        pen += advance;
    }
    return image;
}

}  // namespace engine
