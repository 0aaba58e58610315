#pragma once

#include <map>
#include <memory>
#include <vector>

#include "spine/SkeletonData.h"

namespace spine {

// One animation played on a track: its place in the track's queue and how far
// it has played.
class TrackEntry {
public:
    int getTrackIndex() const { return _trackIndex; }
    const Animation* getAnimation() const { return _animation; }
    // Seconds played since the entry started.
    float getTrackTime() const { return _trackTime; }
    // Where one pass of the animation ends: its duration.
    float getAnimationEnd() const { return _animation->duration; }

private:
    friend class AnimationState;

    int _trackIndex = 0;
    const Animation* _animation = nullptr;
    bool _loop = false;
    float _delay = 0.0f;
    float _trackTime = 0.0f;
    bool _started = false;
    std::unique_ptr<TrackEntry> _next;
};

enum class EventType { Start, Interrupt, End, Complete, Dispose, Event };

// What one update has for the listeners, in the order they hear it. The entry
// stays alive until the next update.
struct Notification {
    EventType type;
    TrackEntry* entry;
    Event event;  // for EventType::Event
};

// The tracks of one skeleton. setAnimation replaces a track's entry and its
// queue; addAnimation queues an entry that starts when the one before it
// completes, plus its delay. Nothing is reported from either: update reports
// an entry's start on its first update, each event key its track time passes
// (on every loop), each completion (each pass of a looping entry), and the
// interrupt, end and dispose of each entry that was replaced.
class AnimationState {
public:
    TrackEntry* setAnimation(int trackIndex, const Animation* animation, bool loop);
    TrackEntry* addAnimation(int trackIndex, const Animation* animation, bool loop, float delay);

    // Advances every track by `dt` seconds and answers what happened.
    std::vector<Notification> update(float dt);

private:
    static std::unique_ptr<TrackEntry> newEntry(int trackIndex, const Animation* animation, bool loop, float delay);
    // Queues the reports of an entry that leaves its track (and of the entries
    // queued behind it, which never started).
    void retire(std::unique_ptr<TrackEntry> entry);
    void advance(TrackEntry& entry, float dt, std::vector<Notification>& out);

    std::map<int, std::unique_ptr<TrackEntry>> _tracks;
    std::vector<std::unique_ptr<TrackEntry>> _leaving;  // replaced, still to report
    std::vector<std::unique_ptr<TrackEntry>> _reported;  // reported last update
};

}  // namespace spine
