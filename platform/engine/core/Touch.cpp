/*
 * Keeps a touch's start, previous and current points in view coordinates and converts them through
 * the director on each request.
 */
#include "engine/core/Touch.h"

#include "engine/base/Create.h"
#include "engine/core/Director.h"

namespace engine {

Touch* Touch::create() { return createAutoreleased<Touch>(); }

void Touch::setTouchInfo(int id, float x, float y) {
    _id = id;
    // Saved before _point changes; on the first call all three points coincide, so the delta is
    // zero.
    _previousPoint = _started ? _point : Vec2(x, y);
    _point.set(x, y);
    if (!_started) {
        _startPoint = _point;
        _started = true;
    }
}

Vec2 Touch::getLocation() const { return Director::getInstance()->convertToGL(_point); }
Vec2 Touch::getPreviousLocation() const { return Director::getInstance()->convertToGL(_previousPoint); }
Vec2 Touch::getStartLocation() const { return Director::getInstance()->convertToGL(_startPoint); }

}  // namespace engine
