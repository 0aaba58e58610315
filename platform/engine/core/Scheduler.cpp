/*
 * Drives per-frame callbacks, keyed timers and script handlers from one update call. Each update
 * runs the three lists in that order, then drops entries marked as removed, and last runs the
 * functions queued by other threads. While the lists are being walked, unscheduling only marks
 * entries and new update entries wait in a separate list, so callbacks may change the schedule
 * freely. The queue has its own mutex; the entry lists have none and belong to the thread that
 * calls update.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/base/ScriptEventRecords.h"
#include "engine/base/ScriptSupport.h"

namespace engine {

Scheduler::~Scheduler() {
    // Marked entries are skipped because their handler was released when they were marked.
    for (ScriptEntry& entry : _scriptEntries)
        if (!entry.removed) releaseScriptHandler(entry.handler);
}

// The first firing after a delay reports the delay itself and carries the surplus over. With delay
// 1, interval 0.5 and steps of 0.6, the second step reaches 1.2, reports 1 and keeps 0.2; the
// third reaches 0.8 and reports 0.8.
float Scheduler::Clock::advance(float dt) {
    if (done) return -1.0f;
    elapsed += dt;
    if (delay > 0.0f) {
        if (elapsed < delay) return -1.0f;
        const float waited = delay;
        elapsed -= delay;
        delay = 0.0f;
        ++timesExecuted;
        // `repeat` counts the firings after the first: 0 fires once, 2 fires three times.
        done = repeat != REPEAT_FOREVER && timesExecuted > repeat;
        return waited;
    }
    if (elapsed < interval) return -1.0f;
    const float fired = elapsed;
    // Time beyond the interval is reported but not carried over: interval 0.5 with steps of 0.3
    // fires every second step, reporting 0.6.
    elapsed = 0.0f;
    ++timesExecuted;
    done = repeat != REPEAT_FOREVER && timesExecuted > repeat;
    return fired;
}

void Scheduler::releaseScriptHandler(int handler) {
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstance()->getScriptEngine())
        engine->dropHandler(handler);
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    // A live match keeps its callback, repeat count, delay and elapsed time, and `paused` is not
    // looked at. A timer already marked as removed does not match, so a callback can unschedule
    // its key and schedule it anew in the same frame.
    for (Timer& timer : _timers)
        if (!timer.removed && timer.target == target && timer.key == key) {
            // Rescheduling an existing key only changes its timing.
            timer.clock.interval = interval;
            return;
        }
    // Pausing applies to the whole target, so its other timers and its update entry stop too.
    if (paused) pauseTarget(target);
    Timer timer{target, key, callback, Clock{}, false};
    timer.clock.interval = interval;
    timer.clock.repeat = repeat;
    timer.clock.delay = delay;
    _timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (Timer& timer : _timers)
        if (timer.target == target && timer.key == key) timer.removed = true;
    purgeRemoved();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const Timer& timer) {
        return !timer.removed && timer.target == target && timer.key == key;
    });
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const Callback& update) {
    for (UpdateEntry& entry : _updates)
        if (!entry.removed && entry.target == target) {
            // With an unchanged priority the existing entry stays, along with its old callback.
            if (entry.priority == priority) return;
            entry.removed = true;  // a new priority moves the entry
        }
    // A waiting entry is superseded as well, so at most one live update entry remains per target.
    for (UpdateEntry& entry : _pendingUpdates)
        if (entry.target == target) entry.removed = true;
    if (paused) pauseTarget(target);
    _pendingUpdates.push_back(UpdateEntry{target, priority, false, update});
    purgeRemoved();
}

void Scheduler::unscheduleUpdate(void* target) {
    for (UpdateEntry& entry : _updates)
        if (entry.target == target) entry.removed = true;
    for (UpdateEntry& entry : _pendingUpdates)
        if (entry.target == target) entry.removed = true;
    purgeRemoved();
}

unsigned int Scheduler::scheduleScriptFunc(unsigned int handler, float interval, bool paused) {
    ScriptEntry entry{++_lastScriptEntryId, static_cast<int>(handler), paused, false, Clock{}};
    entry.clock.interval = interval;
    _scriptEntries.push_back(entry);
    return entry.id;
}

void Scheduler::unscheduleScriptEntry(unsigned int entryId) {
    for (ScriptEntry& entry : _scriptEntries)
        if (entry.id == entryId && !entry.removed) {
            // The handler is released at the moment of marking, since purgeRemoved() only erases
            // entries; the check on `removed` prevents a second release.
            entry.removed = true;
            releaseScriptHandler(entry.handler);
        }
    purgeRemoved();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (Timer& timer : _timers)
        if (timer.target == target) timer.removed = true;
    // This also purges the timers marked above.
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (Timer& timer : _timers) timer.removed = true;
    // Update entries at the system priority survive; timers and script entries carry no priority
    // and all go.
    for (UpdateEntry& entry : _updates)
        if (entry.priority != PRIORITY_SYSTEM) entry.removed = true;
    for (UpdateEntry& entry : _pendingUpdates)
        if (entry.priority != PRIORITY_SYSTEM) entry.removed = true;
    for (ScriptEntry& entry : _scriptEntries)
        if (!entry.removed) {
            entry.removed = true;
            releaseScriptHandler(entry.handler);
        }
    purgeRemoved();
}

// The set is separate from the entries, so a target can be paused before it has any. Script
// entries ignore it and use their own flag.
void Scheduler::pauseTarget(void* target) { _pausedTargets.insert(target); }

void Scheduler::resumeTarget(void* target) { _pausedTargets.erase(target); }

bool Scheduler::isTargetPaused(void* target) const {
    return _pausedTargets.count(target) != 0;
}

void Scheduler::purgeRemoved() {
    // Entries are only marked, and new update entries wait, while an update
    // walks the lists.
    if (_updateDepth > 0) return;
    auto isRemoved = [](const UpdateEntry& e) { return e.removed; };
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), isRemoved), _updates.end());
    for (UpdateEntry& entry : _pendingUpdates) {
        if (entry.removed) continue;
        // Inserting after equal priorities keeps their order: adding a 0 to 0, 0, 5 puts it just
        // before the 5.
        auto position = std::upper_bound(_updates.begin(), _updates.end(), entry.priority,
                                         [](int p, const UpdateEntry& e) { return p < e.priority; });
        _updates.insert(position, std::move(entry));
    }
    _pendingUpdates.clear();
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const Timer& t) { return t.removed; }),
                  _timers.end());
    _scriptEntries.erase(std::remove_if(_scriptEntries.begin(), _scriptEntries.end(),
                                        [](const ScriptEntry& e) { return e.removed; }),
                         _scriptEntries.end());
}

void Scheduler::update(float dt) {
    dt *= _timeScale;
    ++_updateDepth;

    // Index loops: callbacks may add entries (which then wait for the next frame).
    const std::size_t updateCount = _updates.size();
    for (std::size_t i = 0; i < updateCount && i < _updates.size(); ++i) {
        UpdateEntry& entry = _updates[i];
        if (entry.removed || isTargetPaused(entry.target)) continue;
        Callback callback = entry.callback;
        callback(dt);
    }

    // Counted after the update entries have run, so a timer added by one of them already advances
    // this frame, while one added by a timer callback waits.
    const std::size_t timerCount = _timers.size();
    for (std::size_t i = 0; i < timerCount && i < _timers.size(); ++i) {
        // Skipped before the clock advances, so no time builds up during a pause.
        if (_timers[i].removed || isTargetPaused(_timers[i].target)) continue;
        const float fired = _timers[i].clock.advance(dt);
        if (fired < 0.0f) continue;
        // Marked before the call, so the callback can schedule the same key again and get a new
        // timer.
        if (_timers[i].clock.done) _timers[i].removed = true;
        // Copied because the callback may add a timer, and the growing vector would move the
        // function while it runs.
        Callback callback = _timers[i].callback;
        callback(fired);
    }

    const std::size_t scriptCount = _scriptEntries.size();
    for (std::size_t i = 0; i < scriptCount && i < _scriptEntries.size(); ++i) {
        if (_scriptEntries[i].removed || _scriptEntries[i].paused) continue;
        const float fired = _scriptEntries[i].clock.advance(dt);
        if (fired < 0.0f) continue;
        ScheduleEventRecord data{_scriptEntries[i].handler, fired, nullptr};
        ScriptEventRecord event{SCHEDULE_EVENT, &data};
        ScriptEngineManager::sendEvent(&event);
    }

    // Must drop before the purge, which does nothing while the depth is above 0.
    --_updateDepth;
    purgeRemoved();
    runQueuedFunctions();
}

void Scheduler::performFunctionInEngineThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queuedFunctions.push_back(std::move(function));
}

void Scheduler::runQueuedFunctions() {
    // Run outside the lock: a function may queue another (it runs next frame).
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        functions.swap(_queuedFunctions);
    }
    for (auto& function : functions) function();
}

}  // namespace engine
