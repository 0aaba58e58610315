/*
 * Runs the one registration for "ccexp.TMXLayer", and does nothing on a null state.
 */
#include "manual/engine/experimental_script_extensions.h"

#include "manual/engine/core_extras_registrations.h"

int register_experimental_script_extensions(lua_State* L) {
    if (!L) return 0;
    register_experimental_tmx_layer_extensions(L);
    return 0;
}
