/*
 * Moves a node along a cubic Bézier curve, working in offsets from the position read when the
 * action starts. The relative action evaluates both coordinates and adds them to that start. The
 * absolute one turns its points into offsets at each start and then relies on the same update.
 */
#include "engine/core/ActionBezier.h"

#include "engine/core/Node.h"

namespace engine {

namespace {
template <class Action>
Action* make(float duration, const BezierConfig& config) {
    auto* action = new Action();
    action->initWithDuration(duration, config);
    action->autorelease();
    return action;
}
}  // namespace

// The four weights sum to 1; at t = 0 the result is start and at t = 1 it is end.
float bezierAt(float start, float control1, float control2, float end, float t) {
    const float u = 1.0f - t;
    return u * u * u * start + 3.0f * t * u * u * control1 + 3.0f * t * t * u * control2 + t * t * t * end;
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) { return make<BezierBy>(duration, config); }

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    _config = config;
    return true;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void BezierBy::update(float time) {
    if (!_target) return;
    const Vec2 offset(bezierAt(0.0f, _config.controlPoint_1.x, _config.controlPoint_2.x, _config.endPosition.x, time),
                      bezierAt(0.0f, _config.controlPoint_1.y, _config.controlPoint_2.y, _config.endPosition.y, time));
    _target->setPosition(_start + offset);
}

BezierBy* BezierBy::clone() const { return create(_duration, _config); }

// Measures the points from the old end and swaps the controls. End (10,0) with controls (2,5) and
// (8,5) becomes end (-10,0) with controls (-2,5) and (-8,5).
BezierBy* BezierBy::reverse() const {
    const Vec2& end = _config.endPosition;
    return create(_duration, BezierConfig{-end, _config.controlPoint_2 - end, _config.controlPoint_1 - end});
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) { return make<BezierTo>(duration, config); }

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    BezierBy::initWithDuration(duration, config);
    _toConfig = config;
    return true;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // _toConfig stays absolute, so a restart from another position derives fresh offsets.
    _config = BezierConfig{_toConfig.endPosition - _start, _toConfig.controlPoint_1 - _start,
                           _toConfig.controlPoint_2 - _start};
}

BezierTo* BezierTo::clone() const { return create(_duration, _toConfig); }

BezierTo* BezierTo::reverse() const {
    // _start is read from the target in startWithTarget(), so reverse this action after it has
    // started.
    return create(_duration, BezierConfig{_start, _toConfig.controlPoint_2, _toConfig.controlPoint_1});
}

}  // namespace engine
