#include "engine/core/Scheduler.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

namespace {

// The entry owns the handler from now on and drops it once unscheduled.
unsigned int Scheduler_scheduleScriptFunc(Scheduler* self, LuaFunction handler, float interval, bool paused) {
    return self->scheduleScriptFunc(static_cast<unsigned int>(handler.handler), interval, paused);
}

}  // namespace

const Class scheduler_class = declare<Scheduler>("cc.Scheduler", "cc.Ref", {
    method<&Scheduler_scheduleScriptFunc>("scheduleScriptFunc"),
    method<&Scheduler::unscheduleScriptEntry>("unscheduleScriptEntry"),
    method<&Scheduler::getTimeScale>("getTimeScale"),
    method<&Scheduler::setTimeScale>("setTimeScale"),
});

}  // namespace bindings::core
