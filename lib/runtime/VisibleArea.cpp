/*
 * Works out nine points of the visible rectangle from its origin and size. Each accessor first
 * asks the GL view for the current rectangle, so a resized window shows in the next call, and then
 * computes on its own copy.
 */
#include "lib/runtime/VisibleArea.h"

#include "engine/core/Director.h"
#include "engine/platform/GLView.h"

using engine::Rect;
using engine::Vec2;

namespace {
// Keeps the last rectangle read, so reload still has an answer when the director has no view.
Rect cached;
}

Rect VisibleArea::reload() {
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) cached = view->getVisibleRect();
    return cached;
}

Rect VisibleArea::bounds() { return reload(); }

// With origin (0, 40) and size 960 by 560 this gives (0, 320): half the height is added to the
// origin, not taken alone.
Vec2 VisibleArea::midLeft() {
    const Rect r = reload();
    return Vec2(r.origin.x, r.origin.y + r.size.height / 2);
}

Vec2 VisibleArea::midRight() {
    const Rect r = reload();
    return Vec2(r.origin.x + r.size.width, r.origin.y + r.size.height / 2);
}

Vec2 VisibleArea::midTop() {
    const Rect r = reload();
    return Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height);
}

Vec2 VisibleArea::midBottom() {
    const Rect r = reload();
    return Vec2(r.origin.x + r.size.width / 2, r.origin.y);
}

Vec2 VisibleArea::middle() {
    const Rect r = reload();
    return Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
}

Vec2 VisibleArea::topLeftCorner() {
    const Rect r = reload();
    return Vec2(r.origin.x, r.origin.y + r.size.height);
}

Vec2 VisibleArea::topRightCorner() {
    const Rect r = reload();
    return Vec2(r.origin.x + r.size.width, r.origin.y + r.size.height);
}

Vec2 VisibleArea::bottomLeftCorner() { return reload().origin; }

Vec2 VisibleArea::bottomRightCorner() {
    const Rect r = reload();
    return Vec2(r.origin.x + r.size.width, r.origin.y);
}
