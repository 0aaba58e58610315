/*
 * Keeps one child sprite for each character of the text, in text order, so that a caller can fetch
 * and move single letters. Setting the text discards the old sprites and builds new ones. The
 * letters are tracked in a list of their own beside the node's children, and the two must change
 * together.
 */
#include "engine/core/LabelBMFont.h"

#include "engine/base/Create.h"
#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"

namespace engine {

LabelBMFont* LabelBMFont::create() { return createAutoreleased<LabelBMFont>(); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset) {
    auto* label = new LabelBMFont();
    if (!label->initWithString(text, fntFile, width, alignment, imageOffset)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset) {
    // Tested before any field is written, so a failed call leaves the label as it was.
    if (!FileUtils::getInstance()->isFileExist(fntFile)) return false;
    _fntFile = fntFile;
    _imageOffset = imageOffset;
    _width = width;
    _alignment = alignment;
    setString(text);
    return true;
}

// Takes out only the sprites made for letters; other children added to the label remain.
void LabelBMFont::removeLetters() {
    for (Sprite* letter : _letters) removeChild(letter);
    _letters.clear();
}

// A character is a UTF-8 sequence: its continuation bytes add no letter.
void LabelBMFont::setString(const std::string& text) {
    removeLetters();
    _text = text;
    for (const char byte : _text) {
        // For the bytes 0xC3 0xA9 the second is skipped, giving one letter. A '\n' is not skipped,
        // so it takes up an index too.
        if ((static_cast<unsigned char>(byte) & 0xC0) == 0x80) continue;
        Sprite* letter = Sprite::create();
        _letters.pushBack(letter);
        addChild(letter);
    }
}

// Existing letter sprites are neither rebuilt nor moved.
void LabelBMFont::setFntFile(const std::string& fntFile, const Vec2& imageOffset) {
    if (!FileUtils::getInstance()->isFileExist(fntFile)) return;
    _fntFile = fntFile;
    _imageOffset = imageOffset;
}

Sprite* LabelBMFont::getLetter(int index) const {
    // Sprites fetched earlier are no longer the label's letters once setString has run.
    return index >= 0 && index < _letters.size() ? _letters.at(index) : nullptr;
}

}  // namespace engine
