#include "manual/extension/extension_script_module.h"

#include "manual/binding_kit.h"
#include "platform/bindings/auto_bindings.h"

int register_extension_script_module(lua_State* L) {
    return binding::register_into_global_table(L, {register_extension_auto_bindings});
}
