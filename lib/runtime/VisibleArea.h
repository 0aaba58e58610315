#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

// The GL view's visible rectangle, reloaded by every accessor, and the
// points of its corners and edge middles.
class VisibleArea {
public:
    static engine::Rect bounds();
    static engine::Vec2 midLeft();
    static engine::Vec2 midRight();
    static engine::Vec2 midTop();
    static engine::Vec2 midBottom();
    static engine::Vec2 middle();
    static engine::Vec2 topLeftCorner();
    static engine::Vec2 topRightCorner();
    static engine::Vec2 bottomLeftCorner();
    static engine::Vec2 bottomRightCorner();

private:
    static engine::Rect reload();
};
