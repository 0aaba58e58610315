#pragma once

#include <string>

namespace engine {

// Which glyphs a TTF font atlas is made with up front.
enum class GlyphCollection { DYNAMIC, NEHE, ASCII, CUSTOM };

// How a label loads a TrueType font. `customGlyphs` is not owned.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize;
    GlyphCollection glyphs;
    const char* customGlyphs;
    bool distanceFieldEnabled;
    int outlineSize;
    bool italics = false;
    bool bold = false;
    bool underline = false;
    bool strikethrough = false;

    TTFConfig(const std::string& filePath = "", float size = 12, GlyphCollection glyphCollection = GlyphCollection::DYNAMIC,
              const char* customGlyphCollection = nullptr, bool useDistanceField = false, int outline = 0)
        : fontFilePath(filePath),
          fontSize(size),
          glyphs(glyphCollection),
          customGlyphs(customGlyphCollection),
          distanceFieldEnabled(useDistanceField),
          outlineSize(outline) {}
};

}  // namespace engine
