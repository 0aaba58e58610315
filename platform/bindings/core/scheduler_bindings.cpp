/*
 * Lets scripts read and change the scheduler's time scale, on the object returned by the
 * director's getScheduler.
 */
#include "engine/core/Scheduler.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class scheduler_class = declare<Scheduler>("cc.Scheduler", "cc.Ref", {
    method<&Scheduler::getTimeScale>("getTimeScale"),
    method<&Scheduler::setTimeScale>("setTimeScale"),
});

}  // namespace bindings::core
