#include "manual/navmesh/navmesh_script_module.h"

#include "manual/binding_kit.h"
#include "platform/bindings/auto_bindings.h"

int register_navmesh_script_module(lua_State* L) {
    return binding::register_into_global_table(L, {register_navmesh_auto_bindings});
}
