/*
 * Defines a width and height pair and the axis-aligned rectangle made from it and a Vec2 origin.
 * The origin is the minimum corner, and the other edges are computed from it on demand, so the
 * tests below expect sizes that are not negative.
 */
#pragma once

#include "engine/math/Vec2.h"

namespace engine {

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    // Explicit, like the conversion back, so points and sizes do not mix by accident.
    explicit Size(const Vec2& point) : width(point.x), height(point.y) {}

    void setSize(float w, float h) { width = w, height = h; }
    bool equals(const Size& o) const { return width == o.width && height == o.height; }
    bool operator==(const Size& o) const { return equals(o); }
    bool operator!=(const Size& o) const { return !equals(o); }
    Size operator*(float s) const { return Size(width * s, height * s); }
    // No check for zero: dividing by 0 gives infinities or NaN.
    Size operator/(float s) const { return Size(width / s, height / s); }
    explicit operator Vec2() const { return Vec2(width, height); }

    static const Size ZERO;
};

struct Rect {
    Vec2 origin;
    Size size;

    Rect() = default;
    Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    Rect(const Vec2& pos, const Size& dimension) : origin(pos), size(dimension) {}

    void setRect(float x, float y, float width, float height) {
        origin.set(x, y);
        size.setSize(width, height);
    }
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }

    bool equals(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator==(const Rect& o) const { return equals(o); }
    // All four edges count as inside: (10, 10) lies in a 10 by 10 rectangle at the origin. A
    // negative width or height puts the maximum below the minimum, so no point matches.
    bool containsPoint(const Vec2& point) const {
        return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
    }
    // Looks for a gap on either axis; rectangles that merely share an edge or corner still
    // intersect.
    bool intersectsRect(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& o) const;

    static const Rect ZERO;
};

}  // namespace engine
