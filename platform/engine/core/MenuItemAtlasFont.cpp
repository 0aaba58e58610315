/*
 * Makes a menu item whose label is an AtlasNode with one cell for each byte of the text. Size,
 * placing and ownership of the label as a child are left to MenuItemLabel.
 */
#include "engine/core/MenuItemAtlasFont.h"

#include "engine/core/AtlasNode.h"

namespace engine {

MenuItemAtlasFont* MenuItemAtlasFont::create(const std::string& value, const std::string& charMapFile, int itemWidth,
                                             int itemHeight, char startCharMap, const Callback& callback) {
    auto* item = new MenuItemAtlasFont();
    if (!item->initWithString(value, charMapFile, itemWidth, itemHeight, startCharMap, callback)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemAtlasFont::initWithString(const std::string& value, const std::string& charMapFile, int itemWidth,
                                       int itemHeight, char startCharMap, const Callback& callback) {
    // Counts bytes, so a character that takes two bytes in UTF-8 takes two cells.
    const int cells = static_cast<int>(value.size());
    AtlasNode* label = AtlasNode::create(charMapFile, itemWidth, itemHeight, cells);
    if (!label) return false;
    // Must come before initWithLabel, which copies it to the item: 5 cells of 16 by 24 give 80 by
    // 24.
    label->setContentSize(Size(static_cast<float>(cells * itemWidth), static_cast<float>(itemHeight)));
    _text = value;
    _startCharMap = startCharMap;
    return initWithLabel(label, callback);
}

}  // namespace engine
