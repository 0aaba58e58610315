#pragma once

#include <string>

#include "engine/base/FontDefinition.h"
#include "engine/core/Node.h"
#include "engine/core/TTFConfig.h"
#include "engine/renderer/QuadCommand.h"

namespace engine {

class Texture2D;

// Text laid out with a TrueType font; its content size is the laid-out text's,
// or the label's dimensions where they are given.
class Label : public Node {
public:
    // Null when the font cannot be opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& ttfConfig, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    // Laid out with DejaVu Sans whatever `font` names: the player finds no
    // fonts by name. Where that file does not open, each character is half the
    // font size wide and each line the font size high.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;
    bool init() override;
    // The glyphs, white at the node's opacity, over the content size.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    virtual const std::string& getString() const { return _text; }
    virtual void setString(const std::string& text);
    void setAlignment(TextHAlignment hAlignment) { _hAlignment = hAlignment; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    // The label's copy: its custom glyphs point into the label.
    const TTFConfig& getTTFConfig() const { return _config; }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    const Size& getDimensions() const { return _dimensions; }
    float getMaxLineWidth() const { return _maxLineWidth; }
    const std::string& getSystemFontName() const { return _systemFontName; }
    float getSystemFontSize() const { return _config.fontSize; }

private:
    bool initWithTTF(const TTFConfig& config, const std::string& text);
    void layOut();

    std::string _text;
    TTFConfig _config;
    std::string _customGlyphs;
    std::string _systemFontName;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Size _dimensions;
    float _maxLineWidth = 0;
    // The laid-out text's coverage, as big as the content size; null without a font.
    Texture2D* _glyphs = nullptr;
    V3F_C4B_T2F_Quad _quad;
    QuadCommand _quadCommand;
};

}  // namespace engine
