// The hand-written functions of the event listener classes: their creators,
// handler registrations and clones. None is written yet; the registrations
// hold their place.
#include "manual/binding_kit.h"
#include "manual/engine/core_class_extensions.h"

void register_event_listener_keyboard_extensions(lua_State* L) {
    binding::extend_class(L, "cc.EventListenerKeyboard", {});
}
void register_event_listener_touch_one_by_one_extensions(lua_State* L) {
    binding::extend_class(L, "cc.EventListenerTouchOneByOne", {});
}
void register_event_listener_touch_all_at_once_extensions(lua_State* L) {
    binding::extend_class(L, "cc.EventListenerTouchAllAtOnce", {});
}
void register_event_listener_mouse_extensions(lua_State* L) { binding::extend_class(L, "cc.EventListenerMouse", {}); }
void register_event_listener_custom_extensions(lua_State* L) {
    binding::extend_class(L, "cc.EventListenerCustom", {});
}
void register_event_listener_acceleration_extensions(lua_State* L) {
    binding::extend_class(L, "cc.EventListenerAcceleration", {});
}
