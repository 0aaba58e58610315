/*
 * Declares the widget, layout and scroll view classes by name and base only, without bound
 * members, and lists them in ui_module from the root of the chain down.
 */
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "platform/bindings/modules.h"

namespace bindings {

namespace {

using namespace engine::ui;

const Class widget_class = declare<Widget>("ccui.Widget", "cc.Node", {});
const Class layout_class = declare<Layout>("ccui.Layout", "ccui.Widget", {});
const Class scroll_view_class = declare<ScrollView>("ccui.ScrollView", "ccui.Layout", {});

}  // namespace

const Module ui_module{"ccui", "lua_engine_ui", {&widget_class, &layout_class, &scroll_view_class}};

}  // namespace bindings
