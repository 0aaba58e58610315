/*
 * Cycles through a list of sub-items, with the current one attached as the child that is seen.
 * Selection and enabling are passed on to the sub-items.
 */
#include "engine/core/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::create() { return createAutoreleased<MenuItemToggle>(); }

bool MenuItemToggle::init() {
    initWithCallback(nullptr);
    _selectedIndex = 0;
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (item) _subItems.pushBack(item);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return _selectedIndex < static_cast<unsigned int>(_subItems.size()) ? _subItems.at(_selectedIndex) : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= static_cast<unsigned int>(_subItems.size())) return;
    _selectedIndex = index;
    MenuItem* item = _subItems.at(index);
    // The same item may be listed at two indices; then the index changes but the child stays.
    if (item == _shown) return;
    // No cleanup, since the item stays in _subItems and may be shown again.
    if (_shown) removeChild(_shown, false);
    _shown = item;
    addChild(item);
    const Size& size = item->getContentSize();
    setContentSize(size);
    item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    item->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::activate() {
    if (!_enabled) return;
    // Wraps round: with three sub-items, index 2 is followed by 0. It runs before the base call,
    // so the callback already sees the new index.
    if (!_subItems.empty()) setSelectedIndex((_selectedIndex + 1) % static_cast<unsigned int>(_subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Reaches the hidden sub-items too, so that one shown later has the same flag.
    for (MenuItem* item : _subItems) item->setEnabled(enabled);
}

}  // namespace engine
