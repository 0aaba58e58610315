#include "engine/core/Label.h"

#include <algorithm>

namespace engine {

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = createAutoreleased<Label>();
    label->_fontName = font;
    label->_fontSize = fontSize;
    label->_dimensions = dimensions;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->setString(text);
    return label;
}

bool Label::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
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

void Label::layOut() {
    std::size_t longest = 0;
    std::size_t lines = 1;
    std::size_t current = 0;
    for (unsigned char c : _text) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // A UTF-8 continuation byte belongs to the character before it.
        if ((c & 0xC0) != 0x80) longest = std::max(longest, ++current);
    }
    Size size(static_cast<float>(longest) * _fontSize / 2, static_cast<float>(_text.empty() ? 0 : lines) * _fontSize);
    if (_dimensions.width > 0) size.width = _dimensions.width;
    if (_dimensions.height > 0) size.height = _dimensions.height;
    setContentSize(size);
}

}  // namespace engine
