/*
 * Handles a click in a fixed order: the state flips, the callback hears it, then the base widget's
 * release handling runs.
 */
#include "engine/ui/CheckBox.h"

#include "engine/base/Create.h"

namespace engine {
namespace ui {

bool AbstractCheckButton::init() {
    setTouchEnabled(true);
    return true;
}

CheckBox* CheckBox::create() { return createAutoreleased<CheckBox>(); }

void CheckBox::releaseUpEvent() {
    // The callback may drop the last outside reference to the box.
    retain();
    setSelected(!_selected);
    if (_callback) _callback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
    Widget::releaseUpEvent();
    release();
}

}  // namespace ui
}  // namespace engine
