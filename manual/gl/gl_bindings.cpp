#include "manual/gl/gl_bindings.h"

#include "manual/lua_type_names.h"
#include "manual/tolua_fix.h"

int register_gl_node_type(lua_State* L) {
    tolua_usertype(L, "cc.GLNode");
    return 0;
}

int register_gl_bindings(lua_State* L) {
    toluafix_open(L);
    register_gl_node_type(L);
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    // Not recorded in either type-name map: a GL node is pushed under the caller's name.
    declare_lua_class(L, "GLNode", "cc.GLNode", "cc.Node", "", false);
    tolua_module(L, "DrawPrimitives", 0);
    tolua_endmodule(L);
    tolua_module(L, "gl", 0);
    return 1;
}

int register_gl_node_handlers(lua_State* L) {
    if (!L) return 0;
    lua_pushstring(L, "cc.GLNode");
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);
    return 1;
}
