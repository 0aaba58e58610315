/*
 * Wraps a node as an item's label and takes the item's size from it, so the label needs its final
 * size beforehand.
 */
#include "engine/core/MenuItemLabel.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
    auto* item = new MenuItemLabel();
    if (!item->initWithLabel(label, callback)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label, const Callback& callback) {
    if (!label) return false;
    initWithCallback(callback);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (!label || label == _label) return;
    if (_label) removeChild(_label, true);
    addChild(label);
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(0, 0);
    // Copied once: resizing the label later does not resize the item, nor the area that Menu tests
    // for touches.
    setContentSize(label->getContentSize());
    _label = label;
}

}  // namespace engine
