/*
 * Holds an item's enabled and selected flags and reports its activation, first to the callback and
 * then to the script engine.
 */
#include "engine/core/MenuItem.h"

#include "engine/base/ScriptEventRecords.h"
#include "engine/base/ScriptSupport.h"

namespace engine {

MenuItem* MenuItem::create() { return create(nullptr); }

MenuItem* MenuItem::create(const Callback& callback) {
    auto* item = new MenuItem();
    item->initWithCallback(callback);
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(const Callback& callback) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

void MenuItem::activate() {
    if (!_enabled) return;
    // The callback or the script may remove the item.
    retain();
    if (_callback) _callback(this);
    // Both records are locals, so the pointers in them hold only during sendEvent.
    MenuClickEventRecord data{this};
    ScriptEventRecord event{MENU_CLICK_EVENT, &data};
    ScriptEngineManager::sendEvent(&event);
    release();
}

Rect MenuItem::rect() const {
    // The position marks the anchor: at x 100, a 40 wide item with anchor 0.5 starts at 80. Scale
    // is not counted.
    return Rect(_position.x - _contentSize.width * _anchorPoint.x, _position.y - _contentSize.height * _anchorPoint.y,
                _contentSize.width, _contentSize.height);
}

}  // namespace engine
