#pragma once

#include <string>

#include "engine/base/BlendProtocol.h"
#include "engine/base/FontDefinition.h"
#include "engine/base/Vector.h"
#include "engine/core/Node.h"

namespace engine {

class Sprite;

// The older bitmap-font label: one child sprite per character of its text.
// The font file must exist; the stand-in reads none of its glyphs.
class LabelBMFont : public Node, public BlendProtocol {
public:
    static LabelBMFont* create();
    // Null when the font file does not exist.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextHAlignment alignment = TextHAlignment::LEFT, const Vec2& imageOffset = Vec2::ZERO);

    LabelBMFont() = default;

    // False, and nothing changed, when the font file does not exist.
    bool initWithString(const std::string& text, const std::string& fntFile, float width = 0,
                        TextHAlignment alignment = TextHAlignment::LEFT, const Vec2& imageOffset = Vec2::ZERO);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Does nothing when the file does not exist.
    void setFntFile(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getFntFile() const { return _fntFile; }
    const Vec2& getImageOffset() const { return _imageOffset; }
    void setAlignment(TextHAlignment alignment) { _alignment = alignment; }
    TextHAlignment getAlignment() const { return _alignment; }
    void setWidth(float width) { _width = width; }
    float getWidth() const { return _width; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace) { _lineBreakWithoutSpace = breakWithoutSpace; }
    bool isLineBreakWithoutSpace() const { return _lineBreakWithoutSpace; }
    void setOpacityModifyRGB(bool modify) { _opacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const { return _opacityModifyRGB; }

    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    // The sprite of the character at `index`; null outside the text.
    Sprite* getLetter(int index) const;

private:
    void removeLetters();

    std::string _text;
    std::string _fntFile;
    Vec2 _imageOffset;
    TextHAlignment _alignment = TextHAlignment::LEFT;
    float _width = 0;
    bool _lineBreakWithoutSpace = false;
    bool _opacityModifyRGB = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    Vector<Sprite*> _letters;
};

}  // namespace engine
