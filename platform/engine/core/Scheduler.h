#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Runs timed work on the main thread, once per frame from the director.
class Scheduler : public Ref {
public:
    Scheduler() = default;

    // Advances every entry by dt seconds (scaled by the time scale), then
    // runs the functions other threads queued.
    virtual void update(float dt);

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }

    // Safe from any thread: `function` runs on the main thread during the
    // next update.
    void performFunctionInEngineThread(std::function<void()> function);

private:
    void runQueuedFunctions();

    float _timeScale = 1.0f;
    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queuedFunctions;
};

}  // namespace engine
