// The module table of "lsqlite3": opening databases, the versions, SQL
// completeness, the temporary folder and backups.
#include "extensions/lua/lsqlite3.h"

#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace {

const char kModuleVersion[] = "1.0";

const int kDefaultFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

int l_open(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    return lsqlite3::open_database(L, path, luaL_optint(L, 2, kDefaultFlags));
}

int l_open_memory(lua_State* L) { return lsqlite3::open_database(L, ":memory:", kDefaultFlags); }

// A second object over a handle would close it under the first: the handle
// of an open database gives back the object that owns it.
int l_open_ptr(lua_State* L) {
    luaL_checktype(L, 1, LUA_TLIGHTUSERDATA);
    if (lsqlite3::push_database_of(L, lua_touserdata(L, 1)) == 0) {
        return luaL_argerror(L, 1, "not the handle of an open database");
    }
    return 1;
}

int l_version(lua_State* L) {
    lua_pushstring(L, sqlite3_libversion());
    return 1;
}

int l_lversion(lua_State* L) {
    lua_pushstring(L, kModuleVersion);
    return 1;
}

int l_complete(lua_State* L) {
    lua_pushboolean(L, sqlite3_complete(luaL_checkstring(L, 1)));
    return 1;
}

// Sets the folder SQLite puts temporary files in; without a path, its own choice again.
int l_temp_directory(lua_State* L) {
    const char* path = luaL_optstring(L, 1, nullptr);
    char* copy = nullptr;
    if (path != nullptr) {
        copy = sqlite3_mprintf("%s", path);
        if (copy == nullptr) return luaL_error(L, "not enough memory");
    }
    sqlite3_free(sqlite3_temp_directory);
    sqlite3_temp_directory = copy;
    return 0;
}

const luaL_Reg kFunctions[] = {
    {"open", l_open},
    {"open_memory", l_open_memory},
    {"open_ptr", l_open_ptr},
    {"version", l_version},
    {"lversion", l_lversion},
    {"complete", l_complete},
    {"temp_directory", l_temp_directory},
    {"backup_init", lsqlite3::backup_init},
    {nullptr, nullptr},
};

}  // namespace

int luaopen_lsqlite3(lua_State* L) {
    lsqlite3::register_database_type(L);
    lsqlite3::register_statement_type(L);
    lsqlite3::register_context_type(L);
    lsqlite3::register_backup_type(L);
    lua_newtable(L);
    luaL_register(L, nullptr, kFunctions);
    lsqlite3::set_constants(L, lua_gettop(L));
    return 1;
}
