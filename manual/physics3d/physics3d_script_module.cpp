/*
 * Hands two registration steps to the binding kit: the automatic bindings, then the hand-written
 * functions extending the same classes.
 */
#include "manual/physics3d/physics3d_script_module.h"

#include "engine/lua_bindings/auto_bindings.h"
#include "manual/binding_kit.h"
#include "manual/physics3d/physics3d_script_extensions.h"

int register_physics3d_script_module(lua_State* L) {
    return binding::register_into_global_table(L, {register_physics3d_auto_bindings, register_physics3d_script_extensions});
}
