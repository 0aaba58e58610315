/*
 * Adds the hand-written functions to the widget classes of the ccui module, one class at a time
 * and under the names scripts call. Each entry pairs a Lua name with a C function, so a new
 * binding needs its declaration in the shared header and an entry here. A null state registers
 * nothing and still returns 0.
 */
#include "manual/ui/ui_script_extensions.h"

#include "manual/binding_kit.h"
#include "manual/ui/ui_bindings.h"

int register_ui_script_extensions(lua_State* L) {
    if (!L) return 0;
    binding::extend_class(L, "ccui.Widget", {
        {"addTouchEventListener", widget_addTouchEventListener},
        {"addClickEventListener", widget_addClickEventListener},
    });
    binding::extend_class(L, "ccui.CheckBox", {{"addEventListener", check_box_addEventListener}});
    binding::extend_class(L, "ccui.RadioButton", {{"addEventListener", radio_button_addEventListener}});
    binding::extend_class(L, "ccui.RadioButtonGroup", {{"addEventListener", radio_button_group_addEventListener}});
    binding::extend_class(L, "ccui.Slider", {{"addEventListener", slider_addEventListener}});
    binding::extend_class(L, "ccui.TextField", {{"addEventListener", text_field_addEventListener}});
    binding::extend_class(L, "ccui.PageView", {{"addEventListener", page_view_addEventListener}});
    binding::extend_class(L, "ccui.ScrollView", {{"addEventListener", scroll_view_addEventListener}});
    // The list view's own addEventListener takes the name that its scroll view base also uses, so
    // the inherited slot is reached through a second name.
    binding::extend_class(L, "ccui.ListView", {
        {"addEventListener", list_view_addEventListener},
        {"addScrollViewEventListener", list_view_addScrollViewEventListener},
    });
    binding::extend_class(L, "ccui.LayoutParameter", {
        {"setMargin", layout_parameter_setMargin},
        {"getMargin", layout_parameter_getMargin},
    });
    binding::extend_class(L, "ccui.EditBox", {
        {"registerScriptEditBoxHandler", edit_box_registerScriptEditBoxHandler},
        {"unregisterScriptEditBoxHandler", edit_box_unregisterScriptEditBoxHandler},
    });
    return 0;
}
