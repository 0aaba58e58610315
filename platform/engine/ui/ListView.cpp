/*
 * Keeps its items in a list of its own beside the inner container that parents them, and the order
 * of that list decides both position and index. Touches arrive through the scroll view's
 * handleTap.
 */
#include "engine/ui/ListView.h"

#include "engine/base/Create.h"
#include "engine/core/Touch.h"

namespace engine {
namespace ui {

ListView* ListView::create() { return createAutoreleased<ListView>(); }

void ListView::pushBackCustomItem(Widget* item) {
    if (!item) return;
    _items.pushBack(item);
    addChild(item);
    layoutItems();
}

void ListView::removeAllItems() {
    for (Widget* item : _items) item->removeFromParent();
    _items.clear();
    // The old index would name an item that is gone.
    _selectedIndex = -1;
    layoutItems();
}

ssize_t ListView::getIndex(Widget* item) const { return _items.getIndex(item); }

void ListView::layoutItems() {
    float height = 0.0f;
    for (Widget* item : _items) height += item->getContentSize().height;
    setInnerContainerSize(Size(_contentSize.width, height));
    // Read back because the container may be taller than the items. In a view 100 high, items of
    // 30 and 50 give a container of 100 and sit at 70 and 20.
    float top = getInnerContainerSize().height;
    for (Widget* item : _items) {
        top -= item->getContentSize().height;
        item->setAnchorPoint(Vec2::ZERO);
        item->setPosition(0.0f, top);
    }
}

// The item the sender lies in, else the item under the touch.
ssize_t ListView::itemIndexAt(Widget* sender, Touch* touch) const {
    for (Node* node = sender; node && node != this; node = node->getParent())
        if (auto* widget = dynamic_cast<Widget*>(node); widget && _items.contains(widget)) return _items.getIndex(widget);
    for (ssize_t i = 0; i < _items.size(); ++i)
        if (_items.at(i)->hitTest(touch->getLocation())) return i;
    return -1;
}

// A touch that begins outside the items stores -1, which silences its end. The index is kept after
// the end, so it can still be asked for.
void ListView::handleTap(Widget* sender, TouchEventType type, Touch* touch) {
    if (type == TouchEventType::BEGAN) {
        _selectedIndex = itemIndexAt(sender, touch);
        if (_selectedIndex >= 0) sendListEvent(EventType::ON_SELECTED_ITEM_START);
    } else if (type == TouchEventType::ENDED && _selectedIndex >= 0) {
        sendListEvent(EventType::ON_SELECTED_ITEM_END);
    }
}

void ListView::sendListEvent(EventType type) { callHeld(_listCallback, this, type); }

}  // namespace ui
}  // namespace engine
