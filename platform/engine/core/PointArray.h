#pragma once

#include <sys/types.h>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

// The control points of a spline, in order.
class PointArray : public Ref {
public:
    static PointArray* create(ssize_t capacity);

    void addControlPoint(const Vec2& point) { _points.push_back(point); }
    // The point at `index` clamped to the array; zero for an empty array.
    Vec2 getControlPointAtIndex(ssize_t index) const;
    ssize_t count() const { return static_cast<ssize_t>(_points.size()); }

private:
    std::vector<Vec2> _points;
};

}  // namespace engine
