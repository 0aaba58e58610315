/*
 * Plays a wrapped action backwards by handing it mirrored progress, and forwards start and stop so
 * that it works on the same target.
 */
#include "engine/core/ReverseTime.h"

namespace engine {

ReverseTime* ReverseTime::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    auto* reversed = new ReverseTime();
    reversed->initWithDuration(action->getDuration());
    // Balanced by the release in the destructor; it keeps the action alive as long as this
    // wrapper.
    action->retain();
    reversed->_other = action;
    reversed->autorelease();
    return reversed;
}

ReverseTime::~ReverseTime() { _other->release(); }

void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _other->startWithTarget(target);
}

void ReverseTime::stop() {
    _other->stop();
    ActionInterval::stop();
}

// Progress 0.25 here puts the wrapped action at 0.75.
void ReverseTime::update(float time) { _other->update(1 - time); }

ReverseTime* ReverseTime::clone() const { return create(_other->clone()); }

// Reversing twice runs the action forwards again, as a reverse of its reverse.
ReverseTime* ReverseTime::reverse() const { return create(_other->reverse()); }

}  // namespace engine
