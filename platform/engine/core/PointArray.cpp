#include "engine/core/PointArray.h"

#include <algorithm>

namespace engine {

PointArray* PointArray::create(ssize_t capacity) {
    auto* points = new PointArray();
    if (!points->initWithCapacity(capacity)) {
        points->release();
        return nullptr;
    }
    points->autorelease();
    return points;
}

bool PointArray::initWithCapacity(ssize_t capacity) {
    if (capacity < 0) return false;
    _points.reserve(static_cast<std::size_t>(capacity));
    return true;
}

Vec2 PointArray::getControlPointAtIndex(ssize_t index) const {
    if (_points.empty()) return Vec2::ZERO;
    const ssize_t last = count() - 1;
    return _points[static_cast<std::size_t>(std::clamp<ssize_t>(index, 0, last))];
}

PointArray* PointArray::clone() const {
    PointArray* copy = create(count());
    copy->_points = _points;
    return copy;
}

PointArray* PointArray::reverse() const {
    PointArray* copy = create(count());
    copy->_points.assign(_points.rbegin(), _points.rend());
    return copy;
}

}  // namespace engine
