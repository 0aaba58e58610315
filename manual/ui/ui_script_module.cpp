/*
 * Registers the ccui module in three steps, with the generated classes first because the other two
 * steps add functions to them.
 */
#include "manual/ui/ui_script_module.h"

#include "engine/lua_bindings/auto_bindings.h"
#include "manual/binding_kit.h"
#include "manual/ui/focus_listener_bindings.h"
#include "manual/ui/ui_script_extensions.h"

int register_ui_script_module(lua_State* L) {
    return binding::register_into_global_table(
        L, {register_ui_auto_bindings, register_ui_script_extensions, register_focus_listener_extensions});
}
