/*
 * Declares cc.Component for scripts: create is called on the class table, while the name, owner
 * and enabled state are reached through methods on the object.
 */
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class component_class = declare<Component>("cc.Component", "cc.Ref", {
    function<&Component::create>("create"),
    method<&Component::setName>("setName"),
    method<&Component::getName>("getName"),
    method<&Component::getOwner>("getOwner"),
    method<&Component::setEnabled>("setEnabled"),
    method<&Component::isEnabled>("isEnabled"),
});

}  // namespace bindings::core
