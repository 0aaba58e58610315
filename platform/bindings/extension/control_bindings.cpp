#include "engine/extension/Control.h"
#include "engine/extension/ControlButton.h"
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

const Class control_button_class = declare<ControlButton>("cc.ControlButton", "cc.Control", {
    function<overload<ControlButton* (*)()>(&ControlButton::create),
             overload<ControlButton* (*)(const std::string&, const std::string&, float)>(&ControlButton::create)>(
        "create"),
    method<&ControlButton::getCurrentTitle>("getCurrentTitle"),
});

}  // namespace bindings::extension
