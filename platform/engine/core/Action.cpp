/*
 * Keeps the clock of timed actions: a start resets it, and a step turns the elapsed time into a
 * progress clamped to 0 to 1 and passes it to the virtual update().
 */
#include "engine/core/Action.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

namespace engine {

std::string Action::description() const {
    char text[64];
    std::snprintf(text, sizeof(text), "<Action | Tag = %d>", _tag);
    return text;
}

void Action::startWithTarget(Node* target) { _originalTarget = _target = target; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(duration, 0.0f);
    _elapsed = 0.0f;
    _firstTick = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0f;
    _firstTick = true;
}

void ActionInterval::step(float dt) {
    // The first step after a start drops its dt, so a long frame before it cannot skip the
    // beginning. A zero duration gives progress 1 at once.
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.0f;
    } else {
        _elapsed += dt;
    }
    const float progress = _duration > 0.0f ? _elapsed / _duration : 1.0f;
    update(std::min(1.0f, std::max(0.0f, progress)));
}

}  // namespace engine
