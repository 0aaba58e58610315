/*
 * Keeps three image nodes as children and shows at most one of them. Each change of the selected
 * or enabled flag goes to MenuItem first and then to updateImagesVisibility, which reads the flags
 * anew.
 */
#include "engine/core/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    if (!normal || !selected) return nullptr;
    auto* item = new MenuItemSprite();
    item->initWithNormalSprite(normal, selected, disabled, nullptr);
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    initWithCallback(callback);
    setImage(&_normalImage, normal);
    setImage(&_selectedImage, selected);
    setImage(&_disabledImage, disabled);
    if (_normalImage) setContentSize(_normalImage->getContentSize());
    updateImagesVisibility();
    return true;
}

// Swaps the child held in one of the three image fields; a null image just empties the field.
// Callers refresh the visibility afterwards.
void MenuItemSprite::setImage(Node** slot, Node* image) {
    if (*slot == image) return;
    if (*slot) removeChild(*slot, true);
    *slot = image;
    if (!image) return;
    addChild(image);
    image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    image->setPosition(0, 0);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = _normalImage;
    // Being disabled outranks being selected: a disabled item without a disabled image shows the
    // normal one, even while selected.
    if (!_enabled && _disabledImage)
        shown = _disabledImage;
    else if (_enabled && _selected && _selectedImage)
        shown = _selectedImage;
    // If the normal image is missing and no other applies, shown is null and the images present
    // are all hidden.
    for (Node* image : {_normalImage, _selectedImage, _disabledImage})
        if (image) image->setVisible(image == shown);
}

}  // namespace engine
