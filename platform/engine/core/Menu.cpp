/*
 * Runs a menu's touch handling as a machine of two states. A touch that begins on an item is
 * claimed and moves the state from WAITING to TRACKING_TOUCH; moves shift the selection to the
 * item under the touch, or to none. The end of the touch activates the selected item, a cancel
 * only unselects it, and both return to WAITING.
 */
#include "engine/core/Menu.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Touch.h"

namespace engine {

Menu* Menu::create() { return createWithArray(Vector<MenuItem*>()); }

Menu* Menu::createWithArray(const Vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    if (!menu->initWithArray(items)) {
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::initWithArray(const Vector<MenuItem*>& items) {
    Layer::init();
    _enabled = true;
    const Size size = Director::getInstance()->getWinSize();
    setContentSize(size);
    // The anchor is ignored for positioning, so this puts the menu's origin at the window's
    // middle, (480, 320) in a 960 by 640 window. Item positions count from there.
    setPosition(size.width / 2, size.height / 2);
    int z = 0;
    for (MenuItem* item : items) addChild(item, z++);
    _selectedItem = nullptr;
    _state = State::WAITING;

    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    // Once onTouchBegan returns true, listeners after this one do not get the touch.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void Menu::addChild(Node* child, int zOrder, int tag) {
    ENGINE_ASSERT(dynamic_cast<MenuItem*>(child) != nullptr, "Menu only supports MenuItem objects as children");
    Layer::addChild(child, zOrder, tag);
}

void Menu::addChild(Node* child, int zOrder, const std::string& name) {
    ENGINE_ASSERT(dynamic_cast<MenuItem*>(child) != nullptr, "Menu only supports MenuItem objects as children");
    Layer::addChild(child, zOrder, name);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Cleared before the base call, which may drop the last reference to the item.
    if (child == _selectedItem) _selectedItem = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    // Leaving the scene in the middle of a touch must reset the state here: onTouchBegan refuses
    // every touch unless the state is WAITING.
    if (_state == State::TRACKING_TOUCH) {
        if (_selectedItem) {
            _selectedItem->unselected();
            _selectedItem = nullptr;
        }
        _state = State::WAITING;
    }
    Layer::onExit();
}

MenuItem* Menu::getItemForTouch(Touch* touch) const {
    const Vec2 location = touch->getLocation();
    // Goes from the back so that of two overlapping items the later child wins.
    for (ssize_t i = _children.size() - 1; i >= 0; --i) {
        auto* item = dynamic_cast<MenuItem*>(_children.at(i));
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(location);
        Rect area = item->rect();
        // The touch is in the item's own space, where its box starts at (0, 0), while rect() gives
        // the box in the parent's space. Only the size is kept.
        area.origin = Vec2::ZERO;
        if (area.containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event* event) {
    // A second touch is refused while the first is being tracked.
    if (_state != State::WAITING || !_visible || !_enabled) return false;
    // A hidden ancestor hides the menu too, though the menu's own _visible stays true.
    for (Node* node = _parent; node; node = node->getParent())
        if (!node->isVisible()) return false;
    _selectedItem = getItemForTouch(touch);
    if (!_selectedItem) return false;
    _state = State::TRACKING_TOUCH;
    _selectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event* event) {
    MenuItem* current = getItemForTouch(touch);
    if (current == _selectedItem) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = current;
    if (_selectedItem) _selectedItem->selected();
}

void Menu::onTouchEnded(Touch* touch, Event* event) {
    // The activation may remove this menu.
    retain();
    if (MenuItem* item = _selectedItem) {
        // The callback may remove the item, so this reference keeps it alive until activate
        // returns.
        item->retain();
        // Comes before activate, because a toggle item changes its sub-item there and the old one
        // has to be unselected first.
        item->unselected();
        item->activate();
        item->release();
    }
    _state = State::WAITING;
    release();
}

void Menu::onTouchCancelled(Touch* touch, Event* event) {
    if (_selectedItem) _selectedItem->unselected();
    _state = State::WAITING;
}

}  // namespace engine
