#include "manual/tolua_fix.h"

#include "manual/registry_tables.h"
#include "manual/rooted_box.h"

// The open step: tolua++ itself, the watch on metatable changes, and the
// registry tables the registry's parts look up by address.

using tolua_fix_detail::kFunctionMapping;
using tolua_fix_detail::kPtrMapping;
using tolua_fix_detail::kTypeMapping;
using tolua_fix_detail::kValueRoot;
using tolua_fix_detail::RegistryTable;

namespace {

// Keeps the table on the top under both keys and pops it.
void keep_registry_table(lua_State* L, const RegistryTable& table) {
    lua_pushstring(L, table.name);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, const_cast<RegistryTable*>(&table));
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void make_registry_table(lua_State* L, const RegistryTable& table) {
    lua_newtable(L);
    keep_registry_table(L, table);
}

}  // namespace

void toluafix_open(lua_State* L) {
    tolua_open(L);
    tolua_fix_detail::watch_metatable_changes(L);
    lua_pushstring(L, kValueRoot.name);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
    }
    keep_registry_table(L, kValueRoot);
}

void toluafix_open_tables(lua_State* L) {
    make_registry_table(L, kPtrMapping);
    make_registry_table(L, kTypeMapping);
    make_registry_table(L, kFunctionMapping);
}
