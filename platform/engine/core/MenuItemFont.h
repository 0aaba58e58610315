#pragma once

#include <string>

#include "engine/core/MenuItemLabel.h"

namespace engine {

// A label item over a text node it makes. Text is not drawn yet: the text
// node only takes the size the text would have, each character half the
// font size wide and the line as high as the font size.
class MenuItemFont : public MenuItemLabel {
public:
    static MenuItemFont* create(const std::string& text, const Callback& callback = nullptr);
    bool initWithString(const std::string& text, const Callback& callback);

    // The font size of the items made after it is set.
    static void setFontSize(int size);
    static int getFontSize();

    const std::string& getString() const { return _text; }

private:
    std::string _text;
};

}  // namespace engine
