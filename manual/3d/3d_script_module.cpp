/*
 * Runs the generated 3D registrations before the hand-written ones, because the Sprite3D extension
 * wraps the setBlendFunc it finds; the value classes come last.
 */
#include "manual/3d/3d_script_module.h"

#include "engine/lua_bindings/auto_bindings.h"
#include "manual/3d/3d_extensions.h"
#include "manual/3d/3d_value_types.h"
#include "manual/binding_kit.h"

int register_3d_script_extensions(lua_State* L) {
    // A null state registers nothing.
    if (!L) return 0;
    register_sprite3d_extensions(L);
    register_terrain_extensions(L);
    register_bundle3d_extensions(L);
    return 0;
}

int register_3d_script_module(lua_State* L) {
    return binding::register_into_global_table(
        L, {register_3d_auto_bindings, register_3d_script_extensions, register_3d_value_types});
}
