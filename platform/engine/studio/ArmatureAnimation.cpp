/*
 * Plays one movement of an armature's data and reports what happens through callbacks. play()
 * picks the movement and rewinds; update() advances the position in movement frames, gathers what
 * the step crossed as reports, sorts them by time and then calls out. The play state is settled
 * before the first callback, so a callback may start another movement without this update
 * overwriting it.
 */
#include "engine/studio/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/studio/Armature.h"
#include "engine/studio/ArmatureData.h"
#include "engine/studio/Bone.h"

namespace engine::studio {

namespace {

// What one update reports, in frame order.
struct Report {
    float at;
    bool movement;
    MovementEventType type;
    const FrameEventData* frameEvent;
    int currentFrame;
};

}  // namespace

ArmatureAnimation* ArmatureAnimation::create(Armature* armature) {
    auto* animation = new ArmatureAnimation(armature);
    animation->autorelease();
    return animation;
}

void ArmatureAnimation::play(const std::string& animationName, int, int loop) {
    const ArmatureData* data = _armature->getArmatureData();
    const MovementData* movement = data ? data->getMovement(animationName) : nullptr;
    if (!movement) {
        log("Armature %s has no movement %s", _armature->getName().c_str(), animationName.c_str());
        return;
    }
    _movement = movement;
    _movementID = animationName;
    // A negative value takes the movement's own setting, 0 plays once and a positive value loops.
    _loop = loop < 0 ? movement->loop : loop > 0;
    _frame = 0.0f;
    _started = false;
    _playing = true;
}

void ArmatureAnimation::update(float dt) {
    if (!_playing) return;
    std::vector<Report> reports;
    const bool first = !_started;
    if (first) {
        _started = true;
        reports.push_back({0.0f, true, START, nullptr, 0});
    }
    const float from = _frame;
    const float duration = static_cast<float>(_movement->duration);
    float to = _frame + dt * _armature->getArmatureData()->frameRate;
    if (!_loop && to >= duration) {
        to = duration;
        _playing = false;
    }
    _frame = to;

    const long lastPass = _loop && duration > 0.0f ? static_cast<long>(std::floor(to / duration)) : 0;
    const long firstPass = _loop && duration > 0.0f ? static_cast<long>(std::floor(from / duration)) : 0;
    // Walks each pass the step touches. A looping movement of 10 frames going from 8 to 23 covers
    // passes 0 to 2 and reports LOOP_COMPLETE at 10 and at 20.
    for (long pass = firstPass; pass <= lastPass; ++pass) {
        const float passStart = static_cast<float>(pass) * duration;
        for (const FrameEventData& event : _movement->frameEvents) {
            if (event.frame > _movement->duration) continue;
            const float at = passStart + static_cast<float>(event.frame);
            // The span leaves out its start and includes its end, so an event on the border of two
            // updates is reported once. The first update includes the start too, or events on
            // frame 0 would be missed.
            const bool reached = first ? at <= to : (at > from && at <= to);
            const int current = static_cast<int>(std::min(to - passStart, duration));
            if (reached) reports.push_back({at, false, START, &event, current});
        }
        const float passEnd = passStart + duration;
        if (_loop && pass > 0 && passStart > from && passStart <= to)
            reports.push_back({passStart, true, LOOP_COMPLETE, nullptr, 0});
        if (!_loop && passEnd <= to && (passEnd > from || first)) reports.push_back({passEnd, true, COMPLETE, nullptr, 0});
    }
    // Brought back into one pass, so the next update counts passes from 0 again: 23 of 10 frames
    // becomes 3.
    if (_loop && duration > 0.0f) _frame = std::fmod(_frame, duration);
    // Stable, so reports of equal time keep the order they were added in: START stays ahead of an
    // event on frame 0, and an event on the last frame ahead of COMPLETE.
    std::stable_sort(reports.begin(), reports.end(), [](const Report& a, const Report& b) { return a.at < b.at; });

    // A callback may let go of the armature, and with it of this animation.
    Armature* armature = _armature;
    armature->retain();
    // Copied because a callback may play another movement; the remaining reports still carry the
    // name they belong to.
    const std::string movementID = _movementID;
    for (const Report& report : reports) {
        if (report.movement) {
            if (MovementCallback callback = _movementCallback) callback(armature, report.type, movementID);
        } else if (FrameCallback callback = _frameCallback) {
            callback(armature->getBone(report.frameEvent->bone), report.frameEvent->event, report.frameEvent->frame,
                     report.currentFrame);
        }
    }
    armature->release();
}

}  // namespace engine::studio
