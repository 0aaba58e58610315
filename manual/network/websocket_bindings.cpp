#include "manual/lua_type_names.h"
#include "manual/network/network_bindings.h"
#include "manual/tolua_fix.h"

// Script objects reach "cc.WebSocket" under the caller's name: the class is in neither type-name map.
int register_websocket_bindings(lua_State* L) {
    toluafix_open(L);
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    declare_lua_class(L, "WebSocket", "cc.WebSocket", "", "", false);
    tolua_endmodule(L);
    return 1;
}

int register_websocket_handlers(lua_State* L) {
    if (!L) return 0;
    lua_pushstring(L, "cc.WebSocket");
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);
    return 1;
}
