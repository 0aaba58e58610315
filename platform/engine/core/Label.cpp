/*
 * Turns a label's text into a content size and a coverage texture for drawing. The factories store
 * the settings first and set the text last, because setting the text runs the layout, which reads
 * those settings. The layout opens the font anew each time, measures the lines, applies given
 * dimensions and then has the glyphs rasterised with the same points and line limit. A font that
 * fails to open still yields a size, but no texture.
 */
#include "engine/core/Label.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/LabelGlyphs.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

// What fonts-dejavu-core installs on Debian.
constexpr char kSystemFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The library is initialised once, on first use, and kept for the life of the process. A failed
// start is remembered as null, so later calls do not try again.
FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Face = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// Returns null when the path does not resolve, FreeType did not start, or the file or size is
// refused. The caller owns the face, which is closed when the pointer goes out of scope.
Face open_face(const std::string& fontFilePath, float fontSize) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFilePath);
    FT_Face face = nullptr;
    if (path.empty() || !freetype() || FT_New_Face(freetype(), path.c_str(), 0, &face) != 0) return nullptr;
    // Owned from here on, so the early return below closes the face too.
    Face owned(face);
    // Sizes below a pixel, above any a screen shows, or no number at all are clamped.
    const auto pixels = static_cast<FT_UInt>(fontSize >= 1 ? std::min(fontSize, 4096.0f) : 1.0f);
    if (FT_Set_Pixel_Sizes(face, 0, pixels) != 0) return nullptr;
    return owned;
}

// The code points of UTF-8 text; a malformed byte stands for itself.
std::vector<char32_t> code_points(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xC3 shifted right by 5 is 6, so two
        // bytes. A stray continuation byte matches no pattern and gets length 1.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the text is also taken byte by byte, which keeps the
        // reads below within the string.
        if (length == 1 || i + length > text.size()) {
            points.push_back(lead);
            ++i;
            continue;
        }
        // The mask strips the length bits and each further byte adds six bits. For 0xC3 0xA9 the
        // mask is 0x1F, leaving 3, and 3 * 64 + 0x29 gives 0xE9.
        char32_t point = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

// Each character half the font size wide and each line the font size high.
Size fixed_advance_size(const std::string& text, float fontSize) {
    std::size_t longest = 0;
    std::size_t lines = 1;
    std::size_t current = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // A UTF-8 continuation byte belongs to the character before it.
        if ((c & 0xC0) != 0x80) longest = std::max(longest, ++current);
    }
    // "ab\nc" at size 20 has a longest line of 2 and 2 lines, giving 20 by 40. Empty text gives
    // zero by zero, although the line count starts at 1.
    return Size(static_cast<float>(longest) * fontSize / 2, static_cast<float>(text.empty() ? 0 : lines) * fontSize);
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    label->_dimensions = dimensions;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    // The box's width doubles as the wrapping limit; zero leaves lines unbroken except at '\n'.
    label->_maxLineWidth = dimensions.width;
    if (!label->initWithTTF(TTFConfig(fontFilePath, fontSize), text)) {
        // Gives up the reference from `new`, which destroys the half-made label.
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const TTFConfig& ttfConfig, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth) {
    auto* label = new Label();
    label->_hAlignment = hAlignment;
    label->_maxLineWidth = static_cast<float>(maxLineWidth);
    if (!label->initWithTTF(ttfConfig, text)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = createAutoreleased<Label>();
    label->_systemFontName = font;
    // The font is not tested here, unlike in initWithTTF, since the layout can measure text
    // without one.
    label->_config = TTFConfig(kSystemFontFile, fontSize);
    label->_dimensions = dimensions;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->setString(text);
    return label;
}

Label::~Label() {
    if (_glyphs) _glyphs->release();
}

bool Label::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Label::initWithTTF(const TTFConfig& config, const std::string& text) {
    // This face serves only as a test and is closed at once; the layout opens its own.
    if (!init() || !open_face(config.fontFilePath, config.fontSize)) return false;
    _config = config;
    // TTFConfig holds a bare character pointer, so the text is copied into the label and the
    // stored config is pointed at that copy. Otherwise it would depend on the caller's string
    // staying alive. A null pointer stays null.
    _customGlyphs = config.customGlyphs ? config.customGlyphs : "";
    _config.customGlyphs = config.customGlyphs ? _customGlyphs.c_str() : nullptr;
    setString(text);
    return true;
}

void Label::setString(const std::string& text) {
    _text = text;
    layOut();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
}

// Lines break at '\n' and before a glyph that would pass the maximum line
// width; the content size is the widest line by the lines' height, or the
// label's dimensions where they are given. A font that does not open, the
// system font where fonts-dejavu-core is missing, is measured with the fixed
// advance.
void Label::layOut() {
    const Face face = open_face(_config.fontFilePath, _config.fontSize);
    const std::vector<char32_t> points = code_points(_text);
    Size size;
    if (!face) {
        size = fixed_advance_size(_text, _config.fontSize);
    } else {
        // FreeType gives scaled metrics in 64ths of a pixel, so a height of 1280 means 20 pixels.
        const float lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
        float line = 0;
        int lines = _text.empty() ? 0 : 1;
        for (const char32_t point : points) {
            if (point == U'\n') {
                ++lines;
                line = 0;
                continue;
            }
            // A glyph that fails to load takes no space; the rasteriser skips it as well, so the
            // pen positions agree.
            if (FT_Load_Char(face.get(), point, FT_LOAD_DEFAULT) != 0) continue;
            const float advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
            // With a limit of 100, a line at 95 and an advance of 10 start a new line. The `line >
            // 0` test lets a glyph wider than the limit stand alone on its line instead of leaving
            // an empty line before it.
            if (_maxLineWidth > 0 && line > 0 && line + advance > _maxLineWidth) {
                ++lines;
                line = 0;
            }
            line += advance;
            size.width = std::max(size.width, line);
        }
        size.height = lineHeight * static_cast<float>(lines);
    }
    // Each dimension overrides the measured one separately, so a label may fix its width and let
    // its height follow the text.
    if (_dimensions.width > 0) size.width = _dimensions.width;
    if (_dimensions.height > 0) size.height = _dimensions.height;
    setContentSize(size);
    // The old texture goes before the early return below, so text that becomes empty or loses its
    // font does not keep showing earlier glyphs.
    if (_glyphs) _glyphs->release();
    _glyphs = nullptr;
    // Rounded up so that a fractional edge keeps its pixel: 40.2 becomes 41.
    const int width = static_cast<int>(std::ceil(size.width)), height = static_cast<int>(std::ceil(size.height));
    if (!face || width <= 0 || height <= 0) return;
    // The breaking rule is repeated in rasterise_glyphs; a change to one must be made in the
    // other, or the glyphs will not fit the measured size.
    const std::vector<unsigned char> coverage =
        rasterise_glyphs(face.get(), points, _maxLineWidth, width, height);
    // The label holds the reference from `new` until the next layout or its destructor releases
    // it.
    _glyphs = new Texture2D();
    _glyphs->initWithData(coverage.data(), width, height, Texture2D::PixelFormat::A8);
}

}  // namespace engine
