/*
 * Moves a node along a cardinal spline through a list of points. A shared update() picks the
 * segment for the current progress, evaluates it from four neighbouring points and hands the
 * result to the virtual updatePosition(), which the relative variant overrides to add its start.
 * The Catmull-Rom variants differ in fixing the tension. Clones and reverses get their own point
 * arrays.
 */
#include "engine/core/ActionCatmullRom.h"

#include "engine/core/Node.h"

namespace engine {

namespace {

constexpr float kCatmullRomTension = 0.5f;

template <class Action, class... Args>
Action* make(float duration, PointArray* points, Args... tension) {
    auto* action = new Action();
    // Initialisation fails for null or empty points. The object has not been autoreleased yet, so
    // it is released here and the caller gets null.
    if (!action->initWithDuration(duration, points, tension...)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

// The points of a relative path walked backwards from its end.
PointArray* relativeReversed(const PointArray* points) {
    // Points 0, 3, 10 are reversed to 10, 3, 0 and, less the end 10, become 0, -7, -10: offsets
    // from where the forward path stopped.
    PointArray* reversed = points->reverse();
    const Vec2 end = points->getControlPointAtIndex(points->count() - 1);
    PointArray* relative = PointArray::create(reversed->count());
    for (ssize_t i = 0; i < reversed->count(); ++i) relative->addControlPoint(reversed->getControlPointAtIndex(i) - end);
    return relative;
}

}  // namespace

Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float s = (1.0f - tension) / 2.0f;
    // The weights sum to 1. At t = 0 only b2 is left and at t = 1 only b3, so the curve passes
    // through p1 and p2 whatever the tension.
    const float b1 = s * (-t3 + 2.0f * t2 - t);
    const float b2 = s * (-t3 + t2) + (2.0f * t3 - 3.0f * t2 + 1.0f);
    const float b3 = s * (t3 - 2.0f * t2 + t) + (-2.0f * t3 + 3.0f * t2);
    const float b4 = s * (t3 - t2);
    return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    return make<CardinalSplineTo>(duration, points, tension);
}

CardinalSplineTo::~CardinalSplineTo() {
    if (_points) _points->release();
}

bool CardinalSplineTo::initWithDuration(float duration, PointArray* points, float tension) {
    if (!points || points->count() == 0) return false;
    ActionInterval::initWithDuration(duration);
    // Retained before the old array is released, so passing in the array already held cannot free
    // it.
    points->retain();
    if (_points) _points->release();
    _points = points;
    _tension = tension;
    // Five points make four segments of 0.25 each; a single point uses 1 to avoid dividing by
    // zero.
    _deltaT = points->count() > 1 ? 1.0f / static_cast<float>(points->count() - 1) : 1.0f;
    return true;
}

void CardinalSplineTo::update(float time) {
    ssize_t segment;
    float t;
    if (time >= 1.0f) {
        // With t = 1 the result is the point at index count(). PointArray must therefore accept
        // indices from -1 to count() + 1 and answer those past the end with the last point.
        segment = _points->count() - 1;
        t = 1.0f;
    } else {
        // With five points, time 0.6 gives 0.6 / 0.25 = 2.4, so segment 2 and t = (0.6 - 0.5) /
        // 0.25 = 0.4.
        segment = static_cast<ssize_t>(time / _deltaT);
        t = (time - _deltaT * static_cast<float>(segment)) / _deltaT;
    }
    const Vec2 point = cardinalSplineAt(_points->getControlPointAtIndex(segment - 1),
                                        _points->getControlPointAtIndex(segment),
                                        _points->getControlPointAtIndex(segment + 1),
                                        _points->getControlPointAtIndex(segment + 2), _tension, t);
    updatePosition(point);
}

void CardinalSplineTo::updatePosition(const Vec2& point) {
    if (_target) _target->setPosition(point);
}

CardinalSplineTo* CardinalSplineTo::clone() const { return create(_duration, _points->clone(), _tension); }
CardinalSplineTo* CardinalSplineTo::reverse() const { return create(_duration, _points->reverse(), _tension); }

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
    return make<CardinalSplineBy>(duration, points, tension);
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    _start = target->getPosition();
}

void CardinalSplineBy::updatePosition(const Vec2& point) {
    if (_target) _target->setPosition(_start + point);
}

CardinalSplineBy* CardinalSplineBy::clone() const { return create(_duration, _points->clone(), _tension); }
CardinalSplineBy* CardinalSplineBy::reverse() const { return create(_duration, relativeReversed(_points), _tension); }

CatmullRomTo* CatmullRomTo::create(float duration, PointArray* points) {
    return make<CatmullRomTo>(duration, points, kCatmullRomTension);
}
CatmullRomTo* CatmullRomTo::clone() const { return create(_duration, _points->clone()); }
CatmullRomTo* CatmullRomTo::reverse() const { return create(_duration, _points->reverse()); }

CatmullRomBy* CatmullRomBy::create(float duration, PointArray* points) {
    return make<CatmullRomBy>(duration, points, kCatmullRomTension);
}
CatmullRomBy* CatmullRomBy::clone() const { return create(_duration, _points->clone()); }
CatmullRomBy* CatmullRomBy::reverse() const { return create(_duration, relativeReversed(_points)); }

}  // namespace engine
