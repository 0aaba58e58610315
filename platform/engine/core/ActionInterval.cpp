/*
 * Combines actions into sequences, parallel groups and repeats, and moves nodes in straight lines.
 * The combining actions convert their own progress back into seconds and from that work out the
 * progress of their children, which they start, update and stop themselves. The endless repeat
 * instead forwards the raw step, so its child keeps its own clock. Factories return autoreleased
 * objects, and clones and reverses are built from copies of the children.
 */
#include "engine/core/ActionInterval.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

namespace {
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

float totalDuration(const Vector<FiniteTimeAction*>& actions) {
    float sum = 0.0f;
    for (FiniteTimeAction* action : actions) sum += action->getDuration();
    return sum;
}

float longestDuration(const Vector<FiniteTimeAction*>& actions) {
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) longest = std::max(longest, action->getDuration());
    return longest;
}

// When reversed, both the actions and their order are turned round: A, B, C becomes reverse C,
// reverse B, reverse A.
Vector<FiniteTimeAction*> cloneAll(const Vector<FiniteTimeAction*>& actions, bool reversed) {
    Vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions) copies.pushBack(reversed ? action->reverse() : action->clone());
    if (reversed) {
        Vector<FiniteTimeAction*> backwards;
        for (ssize_t i = copies.size() - 1; i >= 0; --i) backwards.pushBack(copies.at(i));
        return backwards;
    }
    return copies;
}
}  // namespace

DelayTime* DelayTime::create(float duration) {
    DelayTime* action = new DelayTime();
    action->initWithDuration(duration);
    return autoreleased(action);
}

DelayTime* DelayTime::clone() const { return create(_duration); }

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    Sequence* action = new Sequence();
    action->initWithActions(actions);
    return autoreleased(action);
}

bool Sequence::initWithActions(const Vector<FiniteTimeAction*>& actions) {
    _actions = actions;
    return initWithDuration(totalDuration(actions));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::update(float time) {
    // With children of 1 s and 2 s, time 0.5 is 1.5 s: the first child is finished and the second
    // gets (1.5 - 1) / 2 = 0.25.
    const float now = time * _duration;
    float start = 0.0f;
    for (ssize_t i = 0; i < _current; ++i) start += _actions.at(i)->getDuration();
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions.at(_current);
        if (!_currentStarted) {
            action->startWithTarget(_target);
            _currentStarted = true;
        }
        const float length = action->getDuration();
        // At time 1 all remaining children are finished, even if rounding leaves now slightly
        // short of the summed durations.
        if (now < start + length && time < 1.0f) {
            action->update(length > 0.0f ? (now - start) / length : 1.0f);
            return;
        }
        // A child that a long frame jumps over still gets its start, its final state and its stop,
        // in that order, before the next one starts from the position it left.
        action->update(1.0f);
        action->stop();
        start += length;
        ++_current;
        _currentStarted = false;
    }
}

void Sequence::stop() {
    // After the last child has finished, _current equals the size and there is nothing left to
    // stop.
    if (_currentStarted && _current < _actions.size()) _actions.at(_current)->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

Sequence* Sequence::clone() const { return create(cloneAll(_actions, false)); }
Sequence* Sequence::reverse() const { return create(cloneAll(_actions, true)); }

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    Spawn* action = new Spawn();
    action->initWithActions(actions);
    return autoreleased(action);
}

bool Spawn::initWithActions(const Vector<FiniteTimeAction*>& actions) {
    _actions = actions;
    return initWithDuration(longestDuration(actions));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Fresh flags for this run; update() indexes them, so they must match the number of actions.
    _finished.assign(static_cast<std::size_t>(_actions.size()), false);
    for (FiniteTimeAction* action : _actions) action->startWithTarget(target);
}

void Spawn::update(float time) {
    const float now = time * _duration;
    for (ssize_t i = 0; i < _actions.size(); ++i) {
        if (_finished[static_cast<std::size_t>(i)]) continue;
        FiniteTimeAction* action = _actions.at(i);
        const float length = action->getDuration();
        // With children of 1 s and 4 s, time 0.5 is 2 s: the first is clamped to 1 and stopped,
        // the second gets 0.5. A child without duration finishes in the first update.
        const float progress = length > 0.0f ? std::min(1.0f, now / length) : 1.0f;
        action->update(progress);
        if (progress >= 1.0f) {
            action->stop();
            _finished[static_cast<std::size_t>(i)] = true;
        }
    }
}

void Spawn::stop() {
    // The flags are empty before a start and after a stop, so the size check leaves children that
    // are not running alone.
    for (ssize_t i = 0; i < _actions.size(); ++i)
        if (i < static_cast<ssize_t>(_finished.size()) && !_finished[static_cast<std::size_t>(i)])
            _actions.at(i)->stop();
    _finished.clear();
    ActionInterval::stop();
}

Spawn* Spawn::clone() const { return create(cloneAll(_actions, false)); }
Spawn* Spawn::reverse() const { return create(cloneAll(_actions, true)); }

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned int times) {
    Repeat* action = new Repeat();
    // This reference is given back in the destructor. The action passed in must not be null, as
    // its duration is read below.
    inner->retain();
    action->_inner = inner;
    action->_times = times;
    action->initWithDuration(inner->getDuration() * static_cast<float>(times));
    return autoreleased(action);
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::update(float time) {
    const float length = _inner->getDuration();
    const float now = time * _duration;
    // Finishes the rounds that have passed. With a 1 s action run 3 times, time 0.5 is 1.5 s: one
    // round ends, the action restarts and gets 0.5. An action without duration completes all its
    // rounds here, which also keeps the division below from dividing by zero.
    while (_completed < _times && (length <= 0.0f || now >= (static_cast<float>(_completed) + 1.0f) * length)) {
        _inner->update(1.0f);
        _inner->stop();
        if (++_completed < _times) _inner->startWithTarget(_target);
    }
    if (_completed < _times) _inner->update((now - static_cast<float>(_completed) * length) / length);
}

void Repeat::stop() {
    // Once the last round has completed, update() has already stopped the inner action.
    if (_completed < _times) _inner->stop();
    ActionInterval::stop();
}

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }
Repeat* Repeat::reverse() const { return create(_inner->reverse(), _times); }

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    RepeatForever* action = new RepeatForever();
    inner->retain();
    // The duration stays 0, as isDone() does not depend on it here.
    action->_inner = inner;
    return autoreleased(action);
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    if (!_inner->isDone()) return;
    // Carry the time past the end into the next round.
    const float overshoot = _inner->getElapsed() - _inner->getDuration();
    _inner->stop();
    _inner->startWithTarget(_target);
    // The first step after a start ignores its dt, so this empty step uses it up; otherwise the
    // overshoot would be lost. A 1 s action that reached 1.1 s goes on at 0.1 s.
    _inner->step(0.0f);
    _inner->step(overshoot);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }
RepeatForever* RepeatForever::reverse() const { return create(_inner->reverse()); }

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* action = new MoveBy();
    action->initWithDuration(duration);
    action->_delta = delta;
    return autoreleased(action);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveBy::update(float time) {
    // Computed from the start rather than added up frame by frame, so rounding does not build up
    // and time 1 gives the start plus the full delta.
    if (_target) _target->setPosition(_start + _delta * time);
}

MoveBy* MoveBy::clone() const { return create(_duration, _delta); }
MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* action = new MoveTo();
    action->initWithDuration(duration);
    action->_end = position;
    return autoreleased(action);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out again at each start: from 2 to an end of 10 the delta is 8, and on a restart at
    // 10 it is 0.
    _delta = _end - _start;
}

MoveTo* MoveTo::clone() const { return create(_duration, _end); }
// Leads back to the position read in startWithTarget(), so it needs an action that has started.
MoveTo* MoveTo::reverse() const { return create(_duration, _start); }

}  // namespace engine
