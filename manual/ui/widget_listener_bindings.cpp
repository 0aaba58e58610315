/*
 * Implements the Lua setters for widget listeners. Each one checks the argument count and the
 * widget, stores the Lua function under a new id, files that id with the widget, and gives the
 * engine a lambda that captures the id alone. When the event fires, the lambda passes the id and
 * the event's values to the dispatch functions, which call Lua. Most setters share one template;
 * those whose callbacks have another signature build their own lambda.
 */
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "manual/binding_kit.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/tolua_fix.h"
#include "manual/ui/ui_bindings.h"
#include "manual/ui/widget_callbacks.h"

// Each setter hands the engine a callback holding a new handler id, and
// records the id on the widget only so that it is released with the widget.

namespace {

using engine::Ref;
using namespace engine::ui;

// The widget of a setter called with exactly its function.
template <class W>
W* listener_widget(binding::Checks& check, const char* countText, const char* luaType, const char* name) {
    // The count is 1 because the widget itself is not counted: it sits at 1 on the stack and the
    // function at 2.
    check.count_in_text(countText, 1);
    return check.self<W>(luaType, name);
}

// Stores the function at 2 and files its id with the widget. Each call takes a new id and appends
// it, so setting a listener again does not drop the earlier id here. A value that is no function
// yields id 0, which is filed and returned in the same way.
int keep_listener(lua_State* L, Widget* widget) {
    const int handler = toluafix_store_function(L, 2, 0);
    engine::ScriptHandlerMgr::getInstance()->appendCustomHandler(widget, handler);
    return handler;
}

// The callbacks that pass (sender, event type) for an enumeration E.
template <class E>
auto widget_event(int handler) {
    // Lua has no enumerations, so the event type travels as its integer value: an enumerator equal
    // to 1 arrives as the number 1. E must be the exact type in the engine's callback signature.
    return [handler](Ref* sender, E type) { dispatch_widget_event(handler, sender, static_cast<int>(type)); };
}

// The setters whose callback passes (sender, Slot::EventType); Slot is W or
// the base class of W whose listener slot the setter fills.
template <class W, class Slot = W>
int add_event_listener(lua_State* L, binding::Checks& check, const char* countText, const char* luaType,
                       const char* name) {
    auto* widget = listener_widget<W>(check, countText, luaType, name);
    // Calling through Slot looks the setter up in that class, and the lambda takes its event type
    // from there too, so the two agree. The id is filed before the engine receives the callback,
    // as arguments are evaluated before the call.
    static_cast<Slot*>(widget)->addEventListener(widget_event<typename Slot::EventType>(keep_listener(L, widget)));
    return 0;
}

int addTouchEventListener(lua_State* L, binding::Checks& check) {
    auto* widget = listener_widget<Widget>(
        check, "'addTouchEventListener' function of Widget has wrong number of arguments: %d, was expecting %d\n",
        "ccui.Widget", "ccui.Widget:addTouchEventListener");
    // Not built on add_event_listener, because both the setter's name and the enumeration differ
    // from the addEventListener and EventType that the template expects.
    widget->addTouchEventListener(widget_event<Widget::TouchEventType>(keep_listener(L, widget)));
    return 0;
}

int addClickEventListener(lua_State* L, binding::Checks& check) {
    auto* widget = listener_widget<Widget>(
        check, "'addClickEventListener' function of Widget has wrong number of arguments: %d, was expecting %d\n",
        "ccui.Widget", "ccui.Widget:addClickEventListener");
    const int handler = keep_listener(L, widget);
    // A click carries no event type, so the handler gets the sender alone.
    widget->addClickEventListener([handler](Ref* sender) { dispatch_widget_click(handler, sender); });
    return 0;
}

int checkBoxListener(lua_State* L, binding::Checks& check) {
    return add_event_listener<CheckBox>(
        L, check,
        "'addEventListener' function of CheckBox has wrong number of arguments: %d, was expecting %d\n",
        "ccui.CheckBox", "ccui.CheckBox:addEventListener");
}

int radioButtonListener(lua_State* L, binding::Checks& check) {
    auto* button = listener_widget<RadioButton>(
        check, "'addEventListener' function of RadioButton has wrong number of arguments: %d, was expecting %d\n",
        "ccui.RadioButton", "ccui.RadioButton:addEventListener");
    const int handler = keep_listener(L, button);
    // This callback receives a RadioButton rather than a Ref, so widget_event does not fit.
    // Keeping the type also lets the dispatcher push the button as ccui.RadioButton instead of
    // cc.Ref.
    button->addEventListener([handler](RadioButton* sender, RadioButton::EventType type) {
        dispatch_radio_button_event(handler, sender, static_cast<int>(type));
    });
    return 0;
}

int radioButtonGroupListener(lua_State* L, binding::Checks& check) {
    auto* group = listener_widget<RadioButtonGroup>(
        check,
        "'addEventListener' function of RadioButtonGroup has wrong number of arguments: %d, was expecting %d\n",
        "ccui.RadioButtonGroup", "ccui.RadioButtonGroup:addEventListener");
    const int handler = keep_listener(L, group);
    // The listener belongs to the group, but the callback reports a button and its index. The id
    // is therefore filed with the group, while the script receives button, index and event type
    // and not the group itself.
    group->addEventListener([handler](RadioButton* button, int index, RadioButtonGroup::EventType type) {
        dispatch_radio_group_event(handler, button, index, static_cast<int>(type));
    });
    return 0;
}

int sliderListener(lua_State* L, binding::Checks& check) {
    return add_event_listener<Slider>(
        L, check,
        "'addEventListener' function of Slider has wrong number of arguments: %d, was expecting %d\n",
        "ccui.Slider", "ccui.Slider:addEventListener");
}

int textFieldListener(lua_State* L, binding::Checks& check) {
    return add_event_listener<TextField>(
        L, check,
        "'addEventListener' function of TextField has wrong number of arguments: %d, was expecting %d\n",
        "ccui.TextField", "ccui.TextField:addEventListener");
}

int pageViewListener(lua_State* L, binding::Checks& check) {
    return add_event_listener<PageView>(
        L, check,
        "'addEventListener' function of PageView has wrong number of arguments: %d, was expecting %d\n",
        "ccui.PageView", "ccui.PageView:addEventListener");
}

int scrollViewListener(lua_State* L, binding::Checks& check) {
    return add_event_listener<ScrollView>(
        L, check,
        "'addEventListener' function of ScrollView has wrong number of arguments: %d, was expecting %d\n",
        "ccui.ScrollView", "ccui.ScrollView:addEventListener");
}

int listViewListener(lua_State* L, binding::Checks& check) {
    // With Slot left at its default, this fills the list view's own slot with the list view's
    // event type.
    return add_event_listener<ListView>(
        L, check,
        "'addEventListener' function of ListView has wrong number of arguments: %d, was expecting %d\n",
        "ccui.ListView", "ccui.ListView:addEventListener");
}

// The scroll-view slot that a list view inherits, beside its own.
int listViewScrollListener(lua_State* L, binding::Checks& check) {
    // The object is still checked as a ListView and the id filed with it; only the slot and the
    // event type come from ScrollView. Both listeners can be set on one list view, each with its
    // own id.
    return add_event_listener<ListView, ScrollView>(
        L, check,
        "'addScrollViewEventListener' function of ListView has wrong number of arguments: %d, was expecting %d\n",
        "ccui.ListView", "ccui.ListView:addScrollViewEventListener");
}

}  // namespace

// Lua needs plain functions taking just the state, so each setter is passed to the wrapper as a
// template argument, and the wrapper supplies the checks object. A new setter needs a line here, a
// declaration in the shared header and an entry in the class registration.
int widget_addTouchEventListener(lua_State* L) { return binding::bound<addTouchEventListener>(L); }
int widget_addClickEventListener(lua_State* L) { return binding::bound<addClickEventListener>(L); }
int check_box_addEventListener(lua_State* L) { return binding::bound<checkBoxListener>(L); }
int radio_button_addEventListener(lua_State* L) { return binding::bound<radioButtonListener>(L); }
int radio_button_group_addEventListener(lua_State* L) { return binding::bound<radioButtonGroupListener>(L); }
int slider_addEventListener(lua_State* L) { return binding::bound<sliderListener>(L); }
int text_field_addEventListener(lua_State* L) { return binding::bound<textFieldListener>(L); }
int page_view_addEventListener(lua_State* L) { return binding::bound<pageViewListener>(L); }
int scroll_view_addEventListener(lua_State* L) { return binding::bound<scrollViewListener>(L); }
int list_view_addEventListener(lua_State* L) { return binding::bound<listViewListener>(L); }
int list_view_addScrollViewEventListener(lua_State* L) { return binding::bound<listViewScrollListener>(L); }
