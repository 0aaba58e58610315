#include "engine/network/EngineThreadQueue.h"

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace engine::network {

EngineThreadQueue::EngineThreadQueue()
    : _scheduler(Director::getInstance()->getScheduler()), _gate(std::make_shared<Gate>()) {
    _scheduler->retain();
}

EngineThreadQueue::~EngineThreadQueue() {
    _gate->open = false;
    // The owner may be going from inside one of the scheduler's own queued
    // functions: the scheduler must outlive this frame.
    _scheduler->autorelease();
}

void EngineThreadQueue::post(std::function<void()> work) {
    _scheduler->performFunctionInEngineThread([gate = _gate, work = std::move(work)] {
        if (gate->open) work();
    });
}

}  // namespace engine::network
