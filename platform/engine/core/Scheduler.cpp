#include "engine/core/Scheduler.h"

namespace engine {

void Scheduler::update(float dt) { runQueuedFunctions(); }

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
