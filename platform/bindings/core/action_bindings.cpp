#include "engine/core/ActionInstant.h"
#include "engine/core/Node.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class action_class = declare<Action>("cc.Action", "cc.Ref", {
    method<&Action::clone>("clone"),
    method<&Action::isDone>("isDone"),
    method<&Action::getTarget>("getTarget"),
    method<&Action::getTag>("getTag"),
    method<&Action::setTag>("setTag"),
});
const Class finite_time_action_class = declare<FiniteTimeAction>("cc.FiniteTimeAction", "cc.Action", {
    method<&FiniteTimeAction::getDuration>("getDuration"),
    method<&FiniteTimeAction::setDuration>("setDuration"),
});
const Class action_instant_class = declare<ActionInstant>("cc.ActionInstant", "cc.FiniteTimeAction", {});
const Class call_func_class = declare<CallFunc>("cc.CallFunc", "cc.ActionInstant", {
    method<&CallFunc::execute>("execute"),
});
const Class call_func_n_class = declare<CallFuncN>("cc.CallFuncN", "cc.CallFunc", {});

}  // namespace bindings::core
