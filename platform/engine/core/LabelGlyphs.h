#pragma once

#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

// The glyphs of `points` rasterised where Label lays them out (lines broken
// at '\n' and before a glyph that would pass `maxLineWidth`, each line one
// line height below the last, its baseline at the font's ascender), as
// coverage bytes of a width × height image, rows from the top.
std::vector<unsigned char> rasterise_glyphs(FT_Face face, const std::vector<char32_t>& points, float maxLineWidth,
                                            int width, int height);

}  // namespace engine
