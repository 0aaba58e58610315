/*
 * Plays animations on numbered tracks and turns passing time into an ordered list of
 * notifications. The setters only arrange entries; update first reports the entries that left
 * their tracks since the last update, then advances the tracks in index order and swaps in a
 * follower that is due. An entry that leaves goes from its track to the leaving list and then to
 * the reported list, which keeps the returned pointers valid until the next update.
 */
#include "spine/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace spine {

std::unique_ptr<TrackEntry> AnimationState::newEntry(int trackIndex, const Animation* animation, bool loop,
                                                     float delay) {
    std::unique_ptr<TrackEntry> entry(new TrackEntry());
    entry->_trackIndex = trackIndex;
    entry->_animation = animation;
    entry->_loop = loop;
    // A negative delay counts as zero, so -0.5 starts no earlier than 0 would.
    entry->_delay = delay < 0.0f ? 0.0f : delay;
    return entry;
}

TrackEntry* AnimationState::setAnimation(int trackIndex, const Animation* animation, bool loop) {
    std::unique_ptr<TrackEntry>& slot = _tracks[trackIndex];
    if (slot) retire(std::move(slot));
    slot = newEntry(trackIndex, animation, loop, 0.0f);
    return slot.get();
}

// Walks to the empty link at the end of the queue. On an empty track that is the slot itself, so
// the entry becomes current and advance counts its delay down.
TrackEntry* AnimationState::addAnimation(int trackIndex, const Animation* animation, bool loop, float delay) {
    std::unique_ptr<TrackEntry>* slot = &_tracks[trackIndex];
    while (*slot) slot = &(*slot)->_next;
    *slot = newEntry(trackIndex, animation, loop, delay);
    return slot->get();
}

void AnimationState::retire(std::unique_ptr<TrackEntry> entry) {
    std::unique_ptr<TrackEntry> queued = std::move(entry->_next);
    _leaving.push_back(std::move(entry));
    for (; queued; queued = std::move(queued->_next)) _leaving.push_back(std::move(queued));
}

std::vector<Notification> AnimationState::update(float dt) {
    std::vector<Notification> out;
    // Frees the entries reported last time, which ends the life of the pointers handed out then.
    _reported.clear();
    for (std::unique_ptr<TrackEntry>& entry : _leaving) {
        // An entry that never played has only its dispose to report.
        if (entry->_started) {
            out.push_back({EventType::Interrupt, entry.get(), {}});
            out.push_back({EventType::End, entry.get(), {}});
        }
        out.push_back({EventType::Dispose, entry.get(), {}});
        _reported.push_back(std::move(entry));
    }
    _leaving.clear();

    for (auto& track : _tracks) {
        std::unique_ptr<TrackEntry>& slot = track.second;
        if (!slot) continue;
        advance(*slot, dt, out);
        TrackEntry* next = slot->_next.get();
        // With a duration of 2 and a delay of 0.5, the follower takes over once the track time
        // reaches 2.5. Looping is not considered, so a looping entry gives way too. The follower
        // first advances in the next update.
        if (next && slot->_started && slot->_trackTime >= slot->getAnimationEnd() + next->_delay) {
            // Taken out before retire, which then gets an entry with nothing queued behind it.
            std::unique_ptr<TrackEntry> following = std::move(slot->_next);
            following->_delay = 0.0f;  // spent while it waited in the queue
            retire(std::move(slot));
            slot = std::move(following);
        }
    }
    return out;
}

void AnimationState::advance(TrackEntry& entry, float dt, std::vector<Notification>& out) {
    const bool first = !entry._started;
    if (first && entry._delay > 0.0f) {
        entry._delay -= dt;
        if (entry._delay > 0.0f) return;
        // The part of the step left after the delay is played: a delay of 0.05 and a step of 0.2
        // start the entry 0.15 seconds in.
        dt = -entry._delay;
        entry._delay = 0.0f;
    }
    if (first) {
        entry._started = true;
        out.push_back({EventType::Start, &entry, {}});
    }
    const float from = entry._trackTime;
    entry._trackTime += dt;
    const float to = entry._trackTime;
    const float duration = entry.getAnimationEnd();
    // An animation without length reports its start but no keys or completions, and this also
    // avoids dividing by zero below.
    if (duration <= 0.0f) return;

    // Keys in (from, to], or [0, to] on the first update; each pass of a loop
    // has its own keys and ends in a completion.
    struct Key {
        float time;
        Notification notification;
    };
    std::vector<Key> keys;
    // For a looping duration of 1, a step from 0.9 to 1.2 covers passes 0 and 1. Without looping
    // only pass 0 counts, so nothing more is reported once from has reached the duration.
    const long lastPass = entry._loop ? static_cast<long>(std::floor(to / duration)) : 0;
    for (long pass = static_cast<long>(std::floor(from / duration)); pass <= lastPass; ++pass) {
        const float passStart = static_cast<float>(pass) * duration;
        for (const Event& event : entry._animation->events) {
            const float at = passStart + event.time;
            const bool reached = first ? at <= to : (at > from && at <= to);
            // A key past the duration is skipped, as its time would fall into the next pass.
            if (reached && event.time <= duration) keys.push_back({at, {EventType::Event, &entry, event}});
        }
        const float passEnd = passStart + duration;
        if (passEnd > from && passEnd <= to) keys.push_back({passEnd, {EventType::Complete, &entry, {}}});
    }
    // A stable sort keeps the order of equal times: a key at the very end of a pass, then that
    // pass's completion, then a key at time 0 of the next pass.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    for (Key& key : keys) out.push_back(std::move(key.notification));
}

}  // namespace spine
