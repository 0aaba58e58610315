#include "manual/builder/ccb_script_module.h"

#include <typeinfo>

#include "manual/binding_kit.h"
#include "manual/builder/CCBProxy.h"
#include "manual/lua_type_names.h"
#include "manual/tolua_fix.h"
#include "engine/lua_bindings/auto_bindings.h"

namespace {

// Recorded by its native type only: the old-name cast never turns "CCBProxy" into it.
int register_ccb_proxy_type(lua_State* L) {
    toluafix_open(L);
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    declare_lua_class(L, "CCBProxy", "cc.CCBProxy", "cc.Layer", "", false);
    tolua_endmodule(L);
    lua_type_by_cpp_type[typeid(CCBProxy).name()] = "cc.CCBProxy";
    return 1;
}

}  // namespace

int register_ccb_script_extensions(lua_State* L) {
    register_ccb_proxy_type(L);
    return 0;
}

int register_ccb_script_module(lua_State* L) {
    return binding::register_into_global_table(L, {register_ccb_auto_bindings, register_ccb_script_extensions});
}
