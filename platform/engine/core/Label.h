#pragma once

#include <string>

#include "engine/base/FontDefinition.h"
#include "engine/core/Node.h"

namespace engine {

// A text node. Without a font file the text is laid out with a fixed
// advance: each character is half the font size wide and each line the font
// size high, so the content size grows with the text (unless dimensions fix it).
class Label : public Node {
public:
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    bool init() override;

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return _text; }
    void setAlignment(TextHAlignment hAlignment) { _hAlignment = hAlignment; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    const std::string& getSystemFontName() const { return _fontName; }
    float getSystemFontSize() const { return _fontSize; }

private:
    void layOut();

    std::string _text;
    std::string _fontName;
    float _fontSize = 12.0f;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
};

}  // namespace engine
