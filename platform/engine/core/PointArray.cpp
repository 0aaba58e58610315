/*
 * Creates the point list and reads it with clamped indices.
 */
#include "engine/core/PointArray.h"

#include <algorithm>

namespace engine {

PointArray* PointArray::create(ssize_t capacity) {
    auto* array = new PointArray();
    // A negative capacity would turn into a huge unsigned size.
    array->_points.reserve(static_cast<std::size_t>(std::max<ssize_t>(capacity, 0)));
    array->autorelease();
    return array;
}

Vec2 PointArray::getControlPointAtIndex(ssize_t index) const {
    if (_points.empty()) return Vec2::ZERO;
    // With 3 points, index -1 reads point 0 and index 5 reads point 2.
    return _points[static_cast<std::size_t>(std::clamp<ssize_t>(index, 0, count() - 1))];
}

}  // namespace engine
