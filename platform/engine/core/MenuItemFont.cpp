/*
 * Makes text items from a shared font size and an estimate of the text's width, which becomes the
 * size of a plain label node.
 */
#include "engine/core/MenuItemFont.h"

namespace engine {

namespace {

// Read when an item is initialised, so a change leaves existing items as they are.
int g_fontSize = 32;

// Characters, not bytes: the continuation bytes of UTF-8 do not count.
float textWidth(const std::string& text, int fontSize) {
    // "é" is the bytes C3 A9; A9 is a continuation byte, so it counts once. Five characters at
    // size 32 are 80 wide.
    int characters = 0;
    for (const unsigned char byte : text)
        if ((byte & 0xC0) != 0x80) ++characters;
    return static_cast<float>(characters) * static_cast<float>(fontSize) / 2;
}

}  // namespace

void MenuItemFont::setFontSize(int size) { g_fontSize = size; }

int MenuItemFont::getFontSize() { return g_fontSize; }

MenuItemFont* MenuItemFont::create(const std::string& text, const Callback& callback) {
    auto* item = new MenuItemFont();
    if (!item->initWithString(text, callback)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemFont::initWithString(const std::string& text, const Callback& callback) {
    Node* label = Node::create();
    label->setContentSize(Size(textWidth(text, g_fontSize), static_cast<float>(g_fontSize)));
    _text = text;
    return initWithLabel(label, callback);
}

}  // namespace engine
