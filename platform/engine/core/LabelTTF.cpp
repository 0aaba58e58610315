/*
 * Records a label's text and style without laying anything out. Most settings live in one font
 * definition, but the font size is held apart as a float because the definition has only a whole
 * number. Setting a definition copies its size out to the float, and getting one writes the float
 * back in, so the two forms meet only in those two methods.
 */
#include "engine/core/LabelTTF.h"

#include "engine/base/Create.h"

namespace engine {

LabelTTF* LabelTTF::create() { return createAutoreleased<LabelTTF>(); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    LabelTTF* label = create();
    // The result is not tested because this initialiser has no failing path.
    label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    return label;
}

LabelTTF* LabelTTF::createWithFontDefinition(const std::string& text, const FontDefinition& definition) {
    LabelTTF* label = create();
    label->initWithStringAndTextDefinition(text, definition);
    return label;
}

// Sets the font, size, box and alignments only; shadow, stroke and fill colour keep their earlier
// values.
bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    _text = text;
    _definition._fontName = fontName;
    _fontSize = fontSize;
    _definition._dimensions = dimensions;
    _definition._alignment = hAlignment;
    _definition._vertAlignment = vAlignment;
    return true;
}

bool LabelTTF::initWithStringAndTextDefinition(const std::string& text, const FontDefinition& definition) {
    _text = text;
    setTextDefinition(definition);
    return true;
}

// Replaces the whole style, including shadow, stroke and fill colour, but not the text, flips or
// blend function.
void LabelTTF::setTextDefinition(const FontDefinition& definition) {
    _definition = definition;
    _fontSize = static_cast<float>(definition._fontSize);
}

FontDefinition LabelTTF::getTextDefinition() const {
    FontDefinition definition = _definition;
    // The cast drops the fraction: 12.7 is handed out as 12. Passing the result back to
    // setTextDefinition therefore makes the label's own size 12 as well.
    definition._fontSize = static_cast<int>(_fontSize);
    return definition;
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur, bool) {
    _definition._shadow._shadowEnabled = true;
    _definition._shadow._shadowOffset = offset;
    _definition._shadow._shadowOpacity = opacity;
    _definition._shadow._shadowBlur = blur;
}

void LabelTTF::disableShadow(bool) {
    // Only the flag changes, so the offset, opacity and blur still appear in the definition that
    // getTextDefinition returns.
    _definition._shadow._shadowEnabled = false;
}

void LabelTTF::enableStroke(const Color3B& color, float size, bool) {
    // Colour and size are overwritten at every call, so earlier stroke values do not return when
    // the stroke is enabled again.
    _definition._stroke._strokeEnabled = true;
    _definition._stroke._strokeColor = color;
    _definition._stroke._strokeSize = size;
}

void LabelTTF::disableStroke(bool) {
    _definition._stroke._strokeEnabled = false;
}

void LabelTTF::setFontFillColor(const Color3B& color, bool) {
    _definition._fontFillColor = color;
}

}  // namespace engine
