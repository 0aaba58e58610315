/*
 * Holds the text and style of a label as plain values that callers set and read back in any order.
 * The accessors mostly pass straight through to a shared font definition; size, flips and blend
 * function are separate members. No setter triggers a layout or changes the node's content size.
 */
#pragma once

#include <string>

#include "engine/base/BlendProtocol.h"
#include "engine/base/FontDefinition.h"
#include "engine/core/Node.h"

namespace engine {

// The older system-font label: its text and every setting it is drawn with.
// Font names are plain texts; no font file is looked for.
class LabelTTF : public Node, public BlendProtocol {
public:
    static LabelTTF* create();
    // Centres the text by default, while initWithString called directly defaults to left; this
    // factory passes its own value on.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::CENTER,
                            TextVAlignment vAlignment = TextVAlignment::TOP);
    // Takes the whole style at once, the one factory here that can also set shadow, stroke and
    // fill colour.
    static LabelTTF* createWithFontDefinition(const std::string& text, const FontDefinition& definition);

    // Public, so a label can also be made directly and then set up with one of the init methods.
    LabelTTF() = default;

    // May be called again on a label in use, as it only overwrites fields.
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                        TextVAlignment vAlignment = TextVAlignment::TOP);
    bool initWithStringAndTextDefinition(const std::string& text, const FontDefinition& definition);

    void setString(const std::string& text) { _text = text; }
    const std::string& getString() const { return _text; }
    void setTextDefinition(const FontDefinition& definition);
    // Returned by value with the current size filled in; changing the result does not affect the
    // label.
    FontDefinition getTextDefinition() const;

    void setFontName(const std::string& fontName) { _definition._fontName = fontName; }
    // The reference points into the label's definition, so it shows later changes and must not
    // outlive the label.
    const std::string& getFontName() const { return _definition._fontName; }
    // Keeps fractions and leaves the definition's own size alone until a definition is asked for.
    void setFontSize(float fontSize) { _fontSize = fontSize; }
    float getFontSize() const { return _fontSize; }
    void setDimensions(const Size& dimensions) { _definition._dimensions = dimensions; }
    const Size& getDimensions() const { return _definition._dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment) { _definition._alignment = alignment; }
    TextHAlignment getHorizontalAlignment() const { return _definition._alignment; }
    void setVerticalAlignment(TextVAlignment alignment) { _definition._vertAlignment = alignment; }
    TextVAlignment getVerticalAlignment() const { return _definition._vertAlignment; }
    // Flips are not part of the definition, so setTextDefinition does not reset them.
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    // The stand-in draws no text texture, so `updateTexture` changes nothing.
    void enableShadow(const Size& offset, float opacity, float blur, bool updateTexture = true);
    void disableShadow(bool updateTexture = true);
    void enableStroke(const Color3B& color, float size, bool updateTexture = true);
    void disableStroke(bool updateTexture = true);
    void setFontFillColor(const Color3B& color, bool updateTexture = true);

    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

private:
    std::string _text;
    // Its `_fontSize` may lag behind the label's; read the size through getFontSize or
    // getTextDefinition.
    FontDefinition _definition;
    // The size that counts; it is zero until an initialiser or setter gives one.
    float _fontSize = 0;
    bool _flippedX = false;
    bool _flippedY = false;
    // Starts as premultiplied alpha and changes only through setBlendFunc.
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
