#include "platform/bindings/auto_bindings.h"
#include "platform/bindings/binding_table.h"

int register_physics3d_auto_bindings(lua_State* L) {
    static const bindings::Module module("cc", "lua_engine_physics3d");
    module.registerInto(L);
    return 1;
}
