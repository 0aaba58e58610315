#include "manual/tolua_fix.h"

#include "manual/registry_tables.h"

// The table that keeps the Lua functions native code holds by handler id.

using tolua_fix_detail::kFunctionMapping;
using tolua_fix_detail::push_registry_table;

namespace {

// One counter for the process: an id stands for one function forever.
int g_lastHandlerId = 0;

}  // namespace

int toluafix_store_function(lua_State* L, int index, int) {
    if (lua_type(L, index) != LUA_TFUNCTION) return 0;
    const int absolute = index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
    ++g_lastHandlerId;
    toluafix_push_function_table(L);
    lua_pushinteger(L, g_lastHandlerId);
    lua_pushvalue(L, absolute);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return g_lastHandlerId;
}

void toluafix_push_function_table(lua_State* L) { push_registry_table(L, kFunctionMapping); }

void toluafix_push_function(lua_State* L, int handler) {
    toluafix_push_function_table(L);
    lua_pushinteger(L, handler);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

void toluafix_drop_function(lua_State* L, int handler) {
    toluafix_push_function_table(L);
    lua_pushinteger(L, handler);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}
