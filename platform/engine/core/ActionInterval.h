/*
 * Declares the actions that take time: a plain wait, containers that run other actions in a row,
 * side by side or repeatedly, and straight moves. Containers drive their children through the same
 * start, update and stop calls that they receive themselves, so they can be nested. A child holds
 * the state of its current run, so one object should not run in two places at once; clone() gives
 * an independent copy.
 */
#pragma once

#include "engine/base/Vector.h"
#include "engine/core/Action.h"
#include "engine/math/Vec2.h"

namespace engine {

// Leaves the target unchanged and just takes up time, for example as a gap in a Sequence, so its
// reverse is a plain copy.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }
};

// Runs its actions one after another.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    bool initWithActions(const Vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    Vector<FiniteTimeAction*> _actions;
    // Index of the running action; it equals the number of actions once all have finished.
    ssize_t _current = 0;
    // Tells whether the action at _current has been started and so still needs a stop.
    bool _currentStarted = false;
};

// Runs its actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    bool initWithActions(const Vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    Vector<FiniteTimeAction*> _actions;
    // One flag per action for the current run, so that a finished action is neither updated nor
    // stopped again.
    std::vector<bool> _finished;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    // Counts rounds instead of comparing times, so rounding cannot end it before the last round;
    // with 0 times it is done at once.
    bool isDone() const override { return _completed >= _times; }
    Repeat* clone() const override;
    Repeat* reverse() const override;

private:
    FiniteTimeAction* _inner = nullptr;
    unsigned int _times = 0;
    unsigned int _completed = 0;
};

// Restarts an interval action each time it ends; never done.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

private:
    // Holds a reference. It must be an interval action because step() reads its elapsed time.
    ActionInterval* _inner = nullptr;
};

// Moves the target by an offset from the position it has when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 _delta;
    Vec2 _start;
};

// Moves the target to a fixed position by setting the inherited offset at each start.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

private:
    Vec2 _end;
};

}  // namespace engine
