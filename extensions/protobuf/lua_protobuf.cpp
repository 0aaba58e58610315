#include "extensions/protobuf/lua_protobuf.h"

#include <lua.hpp>

int open_protobuf_module(lua_State* L) {
    static const luaL_Reg functions[] = {{nullptr, nullptr}};
    luaL_register(L, "protobuf.c", functions);
    return 1;
}
