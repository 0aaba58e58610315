// db:exec: every statement of an SQL text, with a script callback per row.
#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {
namespace {

struct ExecRow {
    int callback_ref;  // registry reference of {callback, user data}
    int columns;
    char** values;
    char** names;
    bool abort;
};

// Under lua_cpcall: calls callback(user data, column count, values, names),
// the values as text with NULL leaving a hole. A non-zero number from it stops the run.
int exec_row(lua_State* L) {
    ExecRow* row = static_cast<ExecRow*>(lua_touserdata(L, 1));
    push_callback(L, row->callback_ref);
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
    row->abort = lua_type(L, -1) == LUA_TNUMBER && lua_tonumber(L, -1) != 0;
    return 0;
}

struct ExecRun {
    Database* db;
    int callback_ref;
    bool failed;  // the callback raised; its error value is on the stack
};

int on_exec_row(void* context, int columns, char** values, char** names) {
    ExecRun* run = static_cast<ExecRun*>(context);
    ExecRow row = {run->callback_ref, columns, values, names, false};
    if (!protected_call(run->db->L, exec_row, &row)) {
        run->failed = true;
        return 1;
    }
    return row.abort ? 1 : 0;
}

}  // namespace

// Returns the result code. An error raised in the callback stops the run and
// is raised again once SQLite has returned.
int db_exec(lua_State* L) {
    Database* db = check_usable_database(L, 1);
    const char* sql = luaL_checkstring(L, 2);
    if (lua_isnoneornil(L, 3)) {
        lua_pushinteger(L, call_sqlite(db, L, [db, sql] { return sqlite3_exec(db->handle, sql, nullptr, nullptr, nullptr); }));
        return 1;
    }
    luaL_checktype(L, 3, LUA_TFUNCTION);
    lua_settop(L, 4);
    ExecRun run = {db, ref_callback(L, 3), false};
    const int rc = call_sqlite(db, L, [db, sql, &run] { return sqlite3_exec(db->handle, sql, on_exec_row, &run, nullptr); });
    luaL_unref(L, LUA_REGISTRYINDEX, run.callback_ref);
    if (run.failed) return lua_error(L);
    lua_pushinteger(L, rc);
    return 1;
}

}  // namespace lsqlite3
