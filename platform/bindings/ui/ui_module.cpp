#include "platform/bindings/modules.h"
#include "platform/bindings/ui/ui_classes.h"

namespace bindings {

// In registration order: a base before the classes derived from it.
const Module ui_module{"ccui", "lua_engine_ui", {
    &ui::widget_class,
    &ui::layout_class,
    &ui::button_class,
    &ui::layout_parameter_class,
    &ui::linear_layout_parameter_class,
    &ui::abstract_check_button_class,
    &ui::check_box_class,
    &ui::radio_button_class,
    &ui::radio_button_group_class,
    &ui::slider_class,
    &ui::text_field_class,
    &ui::edit_box_class,
    &ui::scroll_view_class,
    &ui::list_view_class,
    &ui::page_view_class,
}};

// The ui module's classes that live in module "cc".
const Module ui_cc_module{"cc", "lua_engine_ui", {&ui::event_listener_focus_class}};

}  // namespace bindings
