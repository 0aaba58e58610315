/*
 * Binds the control base class to Lua: a creator, setter and getter pairs for the enabled,
 * selected and highlighted flags, and the sending of control events, where the explicit member
 * type picks the overload taking one int.
 */
#include "engine/extension/Control.h"
#include "platform/bindings/extension/extension_classes.h"

namespace bindings::extension {

using namespace engine::extension;

const Class control_class = declare<Control>("cc.Control", "cc.Layer", {
    function<&Control::create>("create"),
    method<overload<void (Control::*)(int)>(&Control::sendActionsForControlEvents)>("sendActionsForControlEvents"),
    method<&Control::setEnabled>("setEnabled"),
    method<&Control::isEnabled>("isEnabled"),
    method<&Control::setSelected>("setSelected"),
    method<&Control::isSelected>("isSelected"),
    method<&Control::setHighlighted>("setHighlighted"),
    method<&Control::isHighlighted>("isHighlighted"),
});

}  // namespace bindings::extension
