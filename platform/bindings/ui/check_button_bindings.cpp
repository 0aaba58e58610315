/*
 * Builds the script tables for check boxes, radio buttons and radio button groups. The selected
 * state is bound once, on the abstract check button, which the check box and radio button tables
 * name as their base. The group derives from the plain widget and refers to its buttons by index
 * or by object.
 */
#include "engine/ui/CheckBox.h"
#include "engine/ui/RadioButton.h"
#include "platform/bindings/ui/ui_classes.h"

namespace bindings::ui {

using namespace engine::ui;

// Has no create entry, unlike the concrete buttons that build on it.
const Class abstract_check_button_class = declare<AbstractCheckButton>("ccui.AbstractCheckButton", "ccui.Widget", {
    method<&AbstractCheckButton::setSelected>("setSelected"),
    method<&AbstractCheckButton::isSelected>("isSelected"),
});

const Class check_box_class = declare<CheckBox>("ccui.CheckBox", "ccui.AbstractCheckButton", {
    function<&CheckBox::create>("create"),
});

const Class radio_button_class = declare<RadioButton>("ccui.RadioButton", "ccui.AbstractCheckButton", {
    function<&RadioButton::create>("create"),
});

// The two casts bind both setSelectedButton overloads under one script name, so a script may pass
// an index or a button.
const Class radio_button_group_class = declare<RadioButtonGroup>("ccui.RadioButtonGroup", "ccui.Widget", {
    function<&RadioButtonGroup::create>("create"),
    method<&RadioButtonGroup::addRadioButton>("addRadioButton"),
    method<&RadioButtonGroup::removeRadioButton>("removeRadioButton"),
    method<&RadioButtonGroup::getNumberOfRadioButtons>("getNumberOfRadioButtons"),
    method<&RadioButtonGroup::getRadioButtonByIndex>("getRadioButtonByIndex"),
    method<&RadioButtonGroup::getSelectedButtonIndex>("getSelectedButtonIndex"),
    method<overload<void (RadioButtonGroup::*)(int)>(&RadioButtonGroup::setSelectedButton),
           overload<void (RadioButtonGroup::*)(RadioButton*)>(&RadioButtonGroup::setSelectedButton)>(
        "setSelectedButton"),
});

}  // namespace bindings::ui
