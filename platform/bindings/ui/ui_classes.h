#pragma once

// The class tables of the ui module, one file per small family of widgets.

#include "platform/bindings/binding_table.h"

namespace bindings::ui {

extern const Class widget_class;
extern const Class layout_class;
extern const Class button_class;
extern const Class layout_parameter_class;
extern const Class linear_layout_parameter_class;
extern const Class abstract_check_button_class;
extern const Class check_box_class;
extern const Class radio_button_class;
extern const Class radio_button_group_class;
extern const Class slider_class;
extern const Class text_field_class;
extern const Class edit_box_class;
extern const Class scroll_view_class;
extern const Class list_view_class;
extern const Class page_view_class;
extern const Class event_listener_focus_class;

}  // namespace bindings::ui
