#pragma once

#include <functional>
#include <memory>

namespace engine {

class Scheduler;

namespace network {

// Hands work from a transfer thread to the main thread on behalf of an owner
// that may be destroyed first: once the owner closes the queue (on the main
// thread), work that is still queued is dropped instead of reaching it.
class EngineThreadQueue {
public:
    // On the main thread: the running director's scheduler, held until the queue goes.
    EngineThreadQueue();
    ~EngineThreadQueue();
    EngineThreadQueue(const EngineThreadQueue&) = delete;
    EngineThreadQueue& operator=(const EngineThreadQueue&) = delete;

    // Any thread: `work` runs on the main thread during a later frame, unless
    // the queue is closed by then.
    void post(std::function<void()> work);

private:
    // Read and written on the main thread only.
    struct Gate {
        bool open = true;
    };

    Scheduler* _scheduler;
    std::shared_ptr<Gate> _gate;
};

}  // namespace network
}  // namespace engine
