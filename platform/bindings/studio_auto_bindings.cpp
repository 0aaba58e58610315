#include "platform/bindings/auto_bindings.h"
#include "platform/bindings/binding_table.h"

int register_studio_auto_bindings(lua_State* L) {
    static const bindings::Module module("ccs", "lua_engine_studio");
    module.registerInto(L);
    return 1;
}
