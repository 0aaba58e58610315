#include <lua.hpp>

#include "manual/network/network_bindings.h"

// A plain metatable, not a tolua++ class: a downloader's user datum finds its
// methods through the metatable's own "__index". The class table is the global
// path cc.Downloader.
int register_downloader_bindings(lua_State* L) {
    static const luaL_Reg classFunctions[] = {{nullptr, nullptr}};
    luaL_newmetatable(L, "cc.Downloader");
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
    luaL_register(L, "cc.Downloader", classFunctions);
    lua_pop(L, 1);
    return 1;
}
