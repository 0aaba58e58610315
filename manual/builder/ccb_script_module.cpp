/*
 * Registers the builder classes with Lua; the automatic bindings run first because two of the
 * later additions extend classes declared by them.
 */
#include "manual/builder/ccb_script_module.h"

#include "manual/binding_kit.h"
#include "engine/lua_bindings/auto_bindings.h"

int register_ccb_script_extensions(lua_State* L) {
    register_ccb_proxy_class(L);
    register_ccb_reader_extensions(L);
    register_ccb_animation_manager_extensions(L);
    return 0;
}

int register_ccb_script_module(lua_State* L) {
    return binding::register_into_global_table(L, {register_ccb_auto_bindings, register_ccb_script_extensions});
}
