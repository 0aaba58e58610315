/*
 * Edits a string only while attached to the input method; a call that takes effect changes the
 * state first and then reports it, so the callback sees the new text or attachment.
 */
#include "engine/ui/TextField.h"

#include "engine/base/Create.h"

namespace engine {
namespace ui {

TextField* TextField::create() { return createAutoreleased<TextField>(); }

bool TextField::init() {
    setTouchEnabled(true);
    return true;
}

void TextField::send(EventType type) { callHeld(_callback, this, type); }

void TextField::attachWithIME() {
    if (_attached) return;
    _attached = true;
    send(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!_attached) return;
    _attached = false;
    send(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& text) {
    if (!_attached || text.empty()) return;
    _text += text;
    send(EventType::INSERT_TEXT);
}

// Removes the last UTF-8 character.
void TextField::deleteBackward() {
    if (!_attached || _text.empty()) return;
    // For the bytes 61 C3 A9, end starts on A9, a continuation byte, steps back to C3 and stops,
    // so both bytes go and 61 stays.
    size_t end = _text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
    _text.erase(end);
    send(EventType::DELETE_BACKWARD);
}

}  // namespace ui
}  // namespace engine
