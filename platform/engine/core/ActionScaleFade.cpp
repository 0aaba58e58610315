/*
 * Scales and fades are interpolated from values read off the target when the action starts. The
 * creators store only the duration and the end values; startWithTarget() captures the start, and
 * update() maps the time fraction onto the range between them. ScaleBy inherits ScaleTo's update()
 * and changes only how the deltas are derived.
 */
#include "engine/core/ActionScaleFade.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

template <class Action>
Action* ScaleTo::createScale(float duration, float scaleX, float scaleY) {
    Action* action = new Action();
    action->initWithDuration(duration);
    action->_endX = scaleX;
    action->_endY = scaleY;
    action->autorelease();
    return action;
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createScale<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

void ScaleTo::update(float time) {
    if (!_target) return;
    _target->setScaleX(_startX + _deltaX * time);
    _target->setScaleY(_startY + _deltaY * time);
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }
// A scale to a fixed value has no way back of its own.
ScaleTo* ScaleTo::reverse() const { return clone(); }

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createScale<ScaleBy>(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The end values are factors here, so the deltas set by the base call are replaced. A start
    // scale of 2 with a factor of 3 gives 2 * 3 - 2 = 4, which brings the scale to 6 at time 1.
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _endX, _endY); }
// The reciprocal undoes the factor: 4 reverses to 0.25, so running both in turn returns to the
// first scale.
ScaleBy* ScaleBy::reverse() const { return create(_duration, 1.0f / _endX, 1.0f / _endY); }

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* action = new FadeTo();
    action->initWithDuration(duration);
    action->_to = opacity;
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float time) {
    if (!_target) return;
    // Working in float lets the difference be negative: from 200 to 100 at time 0.25 gives 175.
    const float value = static_cast<float>(_from) + (static_cast<float>(_to) - static_cast<float>(_from)) * time;
    _target->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeTo* FadeTo::clone() const { return create(_duration, _to); }
// Before the action has started, _from still holds its default of 255.
FadeTo* FadeTo::reverse() const { return create(_duration, _from); }

}  // namespace engine
