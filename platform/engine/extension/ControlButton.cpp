/*
 * Builds a button around a system-font label, taking its size from the label and failing as a
 * whole when the label cannot be made.
 */
#include "engine/extension/ControlButton.h"

#include "engine/core/Label.h"

namespace engine {
namespace extension {

ControlButton* ControlButton::create() { return createAutoreleased<ControlButton>(); }

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    auto* button = new ControlButton();
    if (!button->initWithTitle(title, fontName, fontSize)) {
        // Releasing drops the reference from new, so a failed button is destroyed and the caller
        // gets null.
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool ControlButton::initWithTitle(const std::string& title, const std::string& fontName, float fontSize) {
    if (!Control::init()) return false;
    Label* label = Label::createWithSystemFont(title, fontName, fontSize);
    if (!label) return false;
    _title = title;
    _titleLabel = label;
    addChild(label);
    setContentSize(label->getContentSize());
    return true;
}

}  // namespace extension
}  // namespace engine
