#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine::studio {

class Armature;
class Bone;
struct MovementData;

enum MovementEventType {
    START = 0,
    COMPLETE = 1,
    LOOP_COMPLETE = 2,
};

// Plays an armature's movements at its data's frame rate, from the
// armature's update. A movement reports START on its first update, each frame
// event as its frame is reached (the event's frame and the current one),
// COMPLETE when a movement played once ends and LOOP_COMPLETE at each wrap of
// a looping one.
class ArmatureAnimation : public Ref {
public:
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;
    using FrameCallback = std::function<void(Bone*, const std::string&, int, int)>;

    static ArmatureAnimation* create(Armature* armature);

    // `loop` < 0 keeps the movement's own; 0 plays once, more loops. A name the
    // armature lacks is logged and changes nothing. `durationTo` (a blend into
    // the movement) has nothing to blend: nothing is drawn.
    void play(const std::string& animationName, int durationTo = -1, int loop = -1);

    void setMovementEventCallFunc(const MovementCallback& callback) { _movementCallback = callback; }
    void setFrameEventCallFunc(const FrameCallback& callback) { _frameCallback = callback; }

    void update(float dt);

private:
    explicit ArmatureAnimation(Armature* armature) : _armature(armature) {}

    Armature* _armature;  // the owner
    const MovementData* _movement = nullptr;
    std::string _movementID;
    float _frame = 0.0f;
    bool _loop = false;
    bool _playing = false;
    bool _started = false;
    MovementCallback _movementCallback;
    FrameCallback _frameCallback;
};

}  // namespace engine::studio
