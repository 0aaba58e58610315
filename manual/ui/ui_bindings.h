#pragma once

#include <lua.hpp>

// The hand-written functions of module "ccui", by the class they join.

// ccui.Widget
int widget_addTouchEventListener(lua_State* L);
int widget_addClickEventListener(lua_State* L);
// ccui.CheckBox, ccui.RadioButton, ccui.RadioButtonGroup, ccui.Slider,
// ccui.TextField, ccui.PageView, ccui.ScrollView, ccui.ListView
int check_box_addEventListener(lua_State* L);
int radio_button_addEventListener(lua_State* L);
int radio_button_group_addEventListener(lua_State* L);
int slider_addEventListener(lua_State* L);
int text_field_addEventListener(lua_State* L);
int page_view_addEventListener(lua_State* L);
int scroll_view_addEventListener(lua_State* L);
int list_view_addEventListener(lua_State* L);
int list_view_addScrollViewEventListener(lua_State* L);
// ccui.LayoutParameter
int layout_parameter_setMargin(lua_State* L);
int layout_parameter_getMargin(lua_State* L);
// ccui.EditBox
int edit_box_registerScriptEditBoxHandler(lua_State* L);
int edit_box_unregisterScriptEditBoxHandler(lua_State* L);
