/*
 * Registers the generated navigation mesh bindings, with the extension that adds move to the agent
 * class listed after them.
 */
#include "manual/navmesh/navmesh_script_module.h"

#include "engine/lua_bindings/auto_bindings.h"
#include "manual/binding_kit.h"
#include "manual/navmesh/navmesh_script_extensions.h"

int register_navmesh_script_module(lua_State* L) {
    return binding::register_into_global_table(L, {register_navmesh_auto_bindings, register_navmesh_script_extensions});
}
