#include "manual/lua_type_names.h"
#include "manual/network/network_bindings.h"
#include "manual/tolua_fix.h"

// In neither type-name map, like "cc.WebSocket".
int register_xml_http_request_bindings(lua_State* L) {
    toluafix_open(L);
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    declare_lua_class(L, "XMLHttpRequest", "cc.XMLHttpRequest", "cc.Ref", "", false);
    tolua_endmodule(L);
    return 1;
}
