/*
 * Registers the studio and scene-loader classes, running the generated bindings before the
 * hand-written functions that extend their classes.
 */
#include "manual/studio/studio_script_module.h"

#include "manual/binding_kit.h"
#include "engine/lua_bindings/auto_bindings.h"

int register_studio_script_module(lua_State* L) {
    return binding::register_into_global_table(
        L, {register_studio_auto_bindings, register_csloader_auto_bindings, register_studio_script_extensions,
            register_csloader_script_extensions, register_custom_gui_reader_type});
}
