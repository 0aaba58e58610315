// Collations written in Lua: compare(a, b) answers a number below, at or
// above zero. An error raised in it, or an answer that is not a number,
// counts as equal.
#include <cstddef>

#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {
namespace {

struct CompareCall {
    const Registration* registration;
    const void* first;
    int first_length;
    const void* second;
    int second_length;
    int result;
};

// Under lua_cpcall.
int run_compare(lua_State* L) {
    CompareCall* call = static_cast<CompareCall*>(lua_touserdata(L, 1));
    lua_rawgeti(L, LUA_REGISTRYINDEX, call->registration->ref);
    lua_getfenv(L, 2);
    lua_rawgeti(L, 3, 1);
    lua_pushlstring(L, static_cast<const char*>(call->first), static_cast<std::size_t>(call->first_length));
    lua_pushlstring(L, static_cast<const char*>(call->second), static_cast<std::size_t>(call->second_length));
    lua_call(L, 2, 1);
    if (lua_type(L, -1) == LUA_TNUMBER) {
        const lua_Number order = lua_tonumber(L, -1);
        call->result = order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    return 0;
}

int on_compare(void* registration, int first_length, const void* first, int second_length, const void* second) {
    const Registration* compared = static_cast<const Registration*>(registration);
    CompareCall call = {compared, first, first_length, second, second_length, 0};
    lua_State* L = compared->db->L;
    if (!protected_call(L, run_compare, &call)) {
        lua_pop(L, 1);
        return 0;
    }
    return call.result;
}

}  // namespace

// create_collation(name, compare): true, or false and SQLite's message. Without
// a function the collation is removed.
int db_create_collation(lua_State* L) {
    Database* db = check_usable_database(L, 1);
    const char* name = luaL_checkstring(L, 2);
    lua_settop(L, 3);
    int rc;
    if (lua_isnil(L, 3)) {
        rc = call_sqlite(db, L, [db, name] {
            return sqlite3_create_collation_v2(db->handle, name, SQLITE_UTF8, nullptr, nullptr, nullptr);
        });
    } else {
        luaL_checktype(L, 3, LUA_TFUNCTION);
        lua_createtable(L, 1, 0);
        lua_pushvalue(L, 3);
        lua_rawseti(L, -2, 1);
        Registration* registration = new_registration(L, db, false);
        rc = call_sqlite(db, L, [db, name, registration] {
            const int created = sqlite3_create_collation_v2(db->handle, name, SQLITE_UTF8, registration, on_compare,
                                                            release_registration);
            // Unlike the other registrations, SQLite does not release a collation it failed to register.
            if (created != SQLITE_OK) release_registration(registration);
            return created;
        });
    }
    return push_registration_result(L, db, rc);
}

}  // namespace lsqlite3
