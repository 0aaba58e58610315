/*
 * Opens the Lua modules cc, cc.DrawPrimitives and gl and has each filled by its own registration
 * function.
 */
#include "manual/gl/gl_bindings.h"

#include "manual/gl/gl_functions.h"
#include "manual/gl/gl_node_binding.h"
#include "manual/tolua_fix.h"

int register_gl_bindings(lua_State* L) {
    toluafix_open(L);
    register_gl_node_type(L);
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    declare_gl_node_class(L);
    tolua_module(L, "DrawPrimitives", 0);
    tolua_beginmodule(L, "DrawPrimitives");
    register_draw_primitives_functions(L);
    // The first end closes DrawPrimitives and the second cc, so gl is opened beside cc.
    tolua_endmodule(L);
    tolua_endmodule(L);
    tolua_module(L, "gl", 0);
    tolua_beginmodule(L, "gl");
    register_gl_functions(L);
    tolua_endmodule(L);
    return 1;
}
