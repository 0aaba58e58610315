#pragma once

#include <string>

#include "engine/core/MenuItemLabel.h"

namespace engine {

// A label item whose text is drawn from a character map: an image of equal
// cells, the first showing `startCharMap` and each next one the next character.
class MenuItemAtlasFont : public MenuItemLabel {
public:
    // Null when the character map cannot be read.
    static MenuItemAtlasFont* create(const std::string& value, const std::string& charMapFile, int itemWidth,
                                     int itemHeight, char startCharMap, const Callback& callback = nullptr);
    bool initWithString(const std::string& value, const std::string& charMapFile, int itemWidth, int itemHeight,
                        char startCharMap, const Callback& callback);

    const std::string& getString() const { return _text; }
    char getStartCharMap() const { return _startCharMap; }

private:
    std::string _text;
    char _startCharMap = ' ';
};

}  // namespace engine
