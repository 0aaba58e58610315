/*
 * Builds the script tables for the base widget, the layout, the button and the layout parameters.
 * The widget derives from cc.Node and is the base that layout and button name. Layout parameters
 * are not nodes but cc.Ref objects, which a script makes first and then hands to a widget through
 * setLayoutParameter.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/Widget.h"
#include "platform/bindings/ui/ui_classes.h"

namespace bindings::ui {

using namespace engine::ui;

// Members shared by widgets belong in this table; derived tables name it as their base and list
// just what they add.
const Class widget_class = declare<Widget>("ccui.Widget", "cc.Node", {
    function<&Widget::create>("create"),
    method<&Widget::setTouchEnabled>("setTouchEnabled"),
    method<&Widget::isTouchEnabled>("isTouchEnabled"),
    method<&Widget::setEnabled>("setEnabled"),
    method<&Widget::isEnabled>("isEnabled"),
    method<&Widget::setSwallowTouches>("setSwallowTouches"),
    method<&Widget::isHighlighted>("isHighlighted"),
    method<&Widget::setFocusEnabled>("setFocusEnabled"),
    method<&Widget::isFocusEnabled>("isFocusEnabled"),
    method<&Widget::requestFocus>("requestFocus"),
    method<&Widget::isFocused>("isFocused"),
    method<&Widget::setLayoutParameter>("setLayoutParameter"),
    method<&Widget::getLayoutParameter>("getLayoutParameter"),
});

const Class layout_class = declare<Layout>("ccui.Layout", "ccui.Widget", {
    function<&Layout::create>("create"),
});

const Class button_class = declare<Button>("ccui.Button", "ccui.Widget", {
    function<&Button::create>("create"),
});

const Class layout_parameter_class = declare<LayoutParameter>("ccui.LayoutParameter", "cc.Ref", {
    function<&LayoutParameter::create>("create"),
});

// Binds its own create because the one on the base table makes a plain LayoutParameter.
const Class linear_layout_parameter_class =
    declare<LinearLayoutParameter>("ccui.LinearLayoutParameter", "ccui.LayoutParameter", {
        function<&LinearLayoutParameter::create>("create"),
    });

}  // namespace bindings::ui
