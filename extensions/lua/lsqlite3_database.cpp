// Database objects of "lsqlite3": SQL execution, statements and status.
#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {
namespace {

const char kDatabaseType[] = "lsqlite3 database";

Database* to_database(lua_State* L, int index) {
    return static_cast<Database*>(luaL_checkudata(L, index, kDatabaseType));
}

// One run of db:exec with a row callback. SQLite calls on_exec_row from inside
// sqlite3_exec, where no Lua error may escape: the script callback runs under
// lua_pcall, and its error is raised only once sqlite3_exec has returned.
struct ExecRun {
    lua_State* L;
    int row_function;  // stack slots in db:exec's frame
    int callback;
    int user_data;
    bool failed;  // the callback raised; its error value is on the stack
};

struct ExecRow {
    int columns;
    char** values;
    char** names;
};

// Under lua_pcall: callback, user data, the ExecRow. Calls
// callback(user data, column count, values, names) and returns its result.
int exec_row(lua_State* L) {
    const ExecRow* row = static_cast<const ExecRow*>(lua_touserdata(L, 3));
    lua_settop(L, 2);
    lua_pushinteger(L, row->columns);
    lua_createtable(L, row->columns, 0);
    lua_createtable(L, row->columns, 0);
    for (int i = 0; i < row->columns; ++i) {
        if (row->values[i] != nullptr) {
            lua_pushstring(L, row->values[i]);
            lua_rawseti(L, -3, i + 1);
        }
        lua_pushstring(L, row->names[i]);
        lua_rawseti(L, -2, i + 1);
    }
    lua_call(L, 4, 1);
    return 1;
}

// A non-zero number from the callback aborts the statement.
int on_exec_row(void* context, int columns, char** values, char** names) {
    ExecRun* run = static_cast<ExecRun*>(context);
    lua_State* L = run->L;
    if (!lua_checkstack(L, 4)) return 1;
    ExecRow row = {columns, values, names};
    lua_pushvalue(L, run->row_function);
    lua_pushvalue(L, run->callback);
    lua_pushvalue(L, run->user_data);
    lua_pushlightuserdata(L, &row);
    if (lua_pcall(L, 3, 1, 0) != 0) {
        run->failed = true;
        return 1;
    }
    const bool abort = lua_type(L, -1) == LUA_TNUMBER && lua_tonumber(L, -1) != 0;
    lua_pop(L, 1);
    return abort ? 1 : 0;
}

int db_exec(lua_State* L) {
    Database* db = check_open_database(L, 1);
    const char* sql = luaL_checkstring(L, 2);
    if (lua_isnoneornil(L, 3)) {
        lua_pushinteger(L, sqlite3_exec(db->handle, sql, nullptr, nullptr, nullptr));
        return 1;
    }
    luaL_checktype(L, 3, LUA_TFUNCTION);
    lua_settop(L, 4);
    lua_pushcfunction(L, exec_row);
    ExecRun run = {L, 5, 3, 4, false};
    const int rc = sqlite3_exec(db->handle, sql, on_exec_row, &run, nullptr);
    if (run.failed) return lua_error(L);
    lua_pushinteger(L, rc);
    return 1;
}

// Compiles the first statement of the SQL text; nil, the code and SQLite's
// message when it does not compile.
int db_prepare(lua_State* L) {
    Database* db = check_open_database(L, 1);
    const char* sql = luaL_checkstring(L, 2);
    Statement* statement = push_statement(L, 1);
    const int rc = sqlite3_prepare_v2(db->handle, sql, -1, &statement->handle, nullptr);
    if (rc == SQLITE_OK) return 1;
    lua_pushnil(L);
    lua_pushinteger(L, rc);
    lua_pushstring(L, sqlite3_errmsg(db->handle));
    return 3;
}

// Closing with statements still alive fails with BUSY and leaves the database open.
int db_close(lua_State* L) {
    Database* db = to_database(L, 1);
    int rc = SQLITE_OK;
    if (db->handle != nullptr) {
        rc = sqlite3_close(db->handle);
        if (rc == SQLITE_OK) db->handle = nullptr;
    }
    lua_pushinteger(L, rc);
    return 1;
}

// The collector may reach a database before its last statements: close_v2
// defers the release until those are finalized.
int db_gc(lua_State* L) {
    Database* db = to_database(L, 1);
    if (db->handle != nullptr) sqlite3_close_v2(db->handle);
    db->handle = nullptr;
    return 0;
}

int db_isopen(lua_State* L) {
    lua_pushboolean(L, to_database(L, 1)->handle != nullptr);
    return 1;
}

int db_errcode(lua_State* L) {
    lua_pushinteger(L, sqlite3_errcode(check_open_database(L, 1)->handle));
    return 1;
}

int db_errmsg(lua_State* L) {
    lua_pushstring(L, sqlite3_errmsg(check_open_database(L, 1)->handle));
    return 1;
}

int db_last_insert_rowid(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(sqlite3_last_insert_rowid(check_open_database(L, 1)->handle)));
    return 1;
}

int db_changes(lua_State* L) {
    lua_pushinteger(L, sqlite3_changes(check_open_database(L, 1)->handle));
    return 1;
}

const luaL_Reg kMethods[] = {
    {"exec", db_exec},
    {"prepare", db_prepare},
    {"nrows", db_nrows},
    {"rows", db_rows},
    {"urows", db_urows},
    {"close", db_close},
    {"isopen", db_isopen},
    {"errcode", db_errcode},
    {"errmsg", db_errmsg},
    {"last_insert_rowid", db_last_insert_rowid},
    {"changes", db_changes},
    {"__gc", db_gc},
    {nullptr, nullptr},
};

}  // namespace

void register_database_type(lua_State* L) {
    luaL_newmetatable(L, kDatabaseType);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    luaL_register(L, nullptr, kMethods);
    lua_pop(L, 1);
}

Database* push_database(lua_State* L) {
    Database* db = static_cast<Database*>(lua_newuserdata(L, sizeof(Database)));
    db->handle = nullptr;
    luaL_getmetatable(L, kDatabaseType);
    lua_setmetatable(L, -2);
    return db;
}

Database* check_open_database(lua_State* L, int index) {
    Database* db = to_database(L, index);
    if (db->handle == nullptr) luaL_error(L, "attempt to use a closed database");
    return db;
}

}  // namespace lsqlite3
