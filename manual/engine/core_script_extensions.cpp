#include "manual/engine/core_script_extensions.h"

#include "manual/engine/core_extras_registrations.h"
#include "manual/tolua_fix.h"

int register_core_script_extensions(lua_State* L) {
    if (L) register_core_extras(L);
    return 0;
}

int register_utils_module(lua_State* L) {
    if (!L) return 0;
    toluafix_open(L);
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    tolua_module(L, "utils", 0);
    tolua_endmodule(L);
    return 0;
}

int register_math_functions(lua_State*) { return 0; }
