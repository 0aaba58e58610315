/*
 * Keeps a percent in range and reports it through the base widget's held callback.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/base/Create.h"

namespace engine {
namespace ui {

Slider* Slider::create() { return createAutoreleased<Slider>(); }

bool Slider::init() {
    setTouchEnabled(true);
    return true;
}

// 150 is stored as 100 and -5 as 0; the callback runs even when the stored value stays the same.
void Slider::setPercent(int percent) {
    _percent = std::clamp(percent, 0, 100);
    callHeld(_callback, this, EventType::ON_PERCENTAGE_CHANGED);
}

}  // namespace ui
}  // namespace engine
