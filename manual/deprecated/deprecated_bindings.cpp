#include "manual/deprecated/deprecated_bindings.h"

#include "manual/deprecated/deprecated_registrations.h"
#include "manual/tolua_fix.h"

int register_deprecated_bindings(lua_State* L) {
    toluafix_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    register_ccpoint_type(L);
    register_ccrect_type(L);
    register_ccsize_type(L);
    register_ccarray_type(L);
    register_ccstring_type(L);
    register_label_bmfont_type(L);
    register_label_ttf_type(L);
    register_matrix_functions(L);
    tolua_endmodule(L);
    return 0;
}

// The four class extensions that would take arrays look their classes up
// under short keys that no registration fills, so the cast is all there is.
int register_deprecated_script_extensions(lua_State* L) {
    if (!L) return 0;
    register_deprecated_tolua_cast(L);
    return 0;
}
