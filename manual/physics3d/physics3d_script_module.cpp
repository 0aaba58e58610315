#include "manual/physics3d/physics3d_script_module.h"

#include "manual/binding_kit.h"
#include "platform/bindings/auto_bindings.h"

int register_physics3d_script_module(lua_State* L) {
    return binding::register_into_global_table(L, {register_physics3d_auto_bindings});
}
