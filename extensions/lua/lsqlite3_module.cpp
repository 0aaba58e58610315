// The module table of "lsqlite3": opening databases, the library version and
// the result-code constants.
#include "extensions/lua/lsqlite3.h"

#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace {

using lsqlite3::Database;

// Returns the database, or nil, the result code and SQLite's message.
int open_database(lua_State* L, const char* path) {
    Database* db = lsqlite3::push_database(L);
    const int rc = sqlite3_open_v2(path, &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) return 1;
    lua_pushnil(L);
    lua_pushinteger(L, rc);
    lua_pushstring(L, db->handle != nullptr ? sqlite3_errmsg(db->handle) : sqlite3_errstr(rc));
    sqlite3_close(db->handle);
    db->handle = nullptr;
    return 3;
}

int l_open(lua_State* L) { return open_database(L, luaL_checkstring(L, 1)); }

int l_open_memory(lua_State* L) { return open_database(L, ":memory:"); }

int l_version(lua_State* L) {
    lua_pushstring(L, sqlite3_libversion());
    return 1;
}

const luaL_Reg kFunctions[] = {
    {"open", l_open},
    {"open_memory", l_open_memory},
    {"version", l_version},
    {nullptr, nullptr},
};

struct Constant {
    const char* name;
    int value;
};

const Constant kResultCodes[] = {
    {"OK", SQLITE_OK},           {"ERROR", SQLITE_ERROR},       {"INTERNAL", SQLITE_INTERNAL},
    {"PERM", SQLITE_PERM},       {"ABORT", SQLITE_ABORT},       {"BUSY", SQLITE_BUSY},
    {"LOCKED", SQLITE_LOCKED},   {"NOMEM", SQLITE_NOMEM},       {"READONLY", SQLITE_READONLY},
    {"INTERRUPT", SQLITE_INTERRUPT}, {"IOERR", SQLITE_IOERR},   {"CORRUPT", SQLITE_CORRUPT},
    {"NOTFOUND", SQLITE_NOTFOUND}, {"FULL", SQLITE_FULL},       {"CANTOPEN", SQLITE_CANTOPEN},
    {"PROTOCOL", SQLITE_PROTOCOL}, {"EMPTY", SQLITE_EMPTY},     {"SCHEMA", SQLITE_SCHEMA},
    {"TOOBIG", SQLITE_TOOBIG},   {"CONSTRAINT", SQLITE_CONSTRAINT}, {"MISMATCH", SQLITE_MISMATCH},
    {"MISUSE", SQLITE_MISUSE},   {"NOLFS", SQLITE_NOLFS},       {"FORMAT", SQLITE_FORMAT},
    {"RANGE", SQLITE_RANGE},     {"NOTADB", SQLITE_NOTADB},     {"ROW", SQLITE_ROW},
    {"DONE", SQLITE_DONE},
};

}  // namespace

int luaopen_lsqlite3(lua_State* L) {
    lsqlite3::register_database_type(L);
    lsqlite3::register_statement_type(L);
    lua_newtable(L);
    luaL_register(L, nullptr, kFunctions);
    for (const Constant& constant : kResultCodes) {
        lua_pushinteger(L, constant.value);
        lua_setfield(L, -2, constant.name);
    }
    return 1;
}
