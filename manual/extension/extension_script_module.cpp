/*
 * Lists the auto bindings before the hand-written functions, since the latter extend classes
 * instead of declaring them.
 */
#include "manual/extension/extension_script_module.h"

#include "engine/lua_bindings/auto_bindings.h"
#include "manual/binding_kit.h"
#include "manual/extension/extension_script_extensions.h"

int register_extension_script_module(lua_State* L) {
    return binding::register_into_global_table(L, {register_extension_auto_bindings, register_extension_script_extensions});
}
