#pragma once

#include <climits>
#include <functional>
#include <set>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Runs timed work on the main thread, once per frame from the director.
//
// Three kinds of entries, all keyed by an untyped target pointer:
//   - update entries: called every frame with dt, in rising priority order;
//   - timers: a callback under a key, fired every `interval` seconds
//     (every frame for 0), after an optional delay and a repeat count;
//   - script entries: a script handler id fired like a timer; each firing
//     sends SCHEDULE_EVENT to the script engine. The scheduler owns those
//     handler ids and releases them when the entry goes.
// Paused targets keep their entries but are not called.
class Scheduler : public Ref {
public:
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    using Callback = std::function<void(float)>;

    Scheduler() = default;
    ~Scheduler() override;

    // Advances every entry by dt seconds (scaled by the time scale), then
    // runs the functions other threads queued.
    virtual void update(float dt);

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }

    void schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key) {
        schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // `update` is called every frame while the target is not paused.
    void scheduleUpdate(void* target, int priority, bool paused, const Callback& update);
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        scheduleUpdate(static_cast<void*>(target), priority, paused, [target](float dt) { target->update(dt); });
    }
    void unscheduleUpdate(void* target);
    // `callback` every frame while the target is not paused: an update entry
    // of the target, ended like one.
    void schedulePerFrame(const Callback& callback, void* target, int priority, bool paused) {
        scheduleUpdate(target, priority, paused, callback);
    }

    // Returns the entry id (never 0).
    unsigned int scheduleScriptFunc(unsigned int handler, float interval, bool paused);
    void unscheduleScriptEntry(unsigned int entryId);

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Safe from any thread: `function` runs on the main thread during the
    // next update.
    void performFunctionInEngineThread(std::function<void()> function);

private:
    // Counts time for a timer or a script entry; answers how many seconds to
    // report when it fires this frame, or a negative number.
    struct Clock {
        float interval = 0.0f;
        unsigned int repeat = REPEAT_FOREVER;
        float delay = 0.0f;
        float elapsed = 0.0f;
        unsigned int timesExecuted = 0;
        bool done = false;
        float advance(float dt);
    };
    struct UpdateEntry {
        void* target;
        int priority;
        bool removed;
        Callback callback;
    };
    struct Timer {
        void* target;
        std::string key;
        Callback callback;
        Clock clock;
        bool removed;
    };
    struct ScriptEntry {
        unsigned int id;
        int handler;
        bool paused;
        bool removed;
        Clock clock;
    };

    void runQueuedFunctions();
    void purgeRemoved();
    void releaseScriptHandler(int handler);

    float _timeScale = 1.0f;
    std::vector<UpdateEntry> _updates;  // sorted by priority; equal priorities keep their order
    std::vector<UpdateEntry> _pendingUpdates;
    std::vector<Timer> _timers;
    std::vector<ScriptEntry> _scriptEntries;
    std::set<const void*> _pausedTargets;
    unsigned int _lastScriptEntryId = 0;
    int _updateDepth = 0;

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queuedFunctions;
};

}  // namespace engine
