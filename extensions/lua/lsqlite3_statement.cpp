// Statement objects of "lsqlite3": stepping, binding and reading columns.
#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {
namespace {

const char kStatementType[] = "lsqlite3 statement";

sqlite3_stmt* live_handle(lua_State* L) { return check_statement(L, 1)->handle; }

int push_code(lua_State* L, int rc) {
    lua_pushinteger(L, rc);
    return 1;
}

int stmt_step(lua_State* L) { return push_code(L, sqlite3_step(live_handle(L))); }

// Bound values survive a reset.
int stmt_reset(lua_State* L) { return push_code(L, sqlite3_reset(live_handle(L))); }

int stmt_finalize(lua_State* L) {
    Statement* statement = to_statement(L, 1);
    const int rc = sqlite3_finalize(statement->handle);
    statement->handle = nullptr;
    return push_code(L, rc);
}

int stmt_gc(lua_State* L) {
    Statement* statement = to_statement(L, 1);
    sqlite3_finalize(statement->handle);
    statement->handle = nullptr;
    return 0;
}

int stmt_bind(lua_State* L) {
    sqlite3_stmt* handle = live_handle(L);
    const int parameter = luaL_checkint(L, 2);
    return push_code(L, bind_value(L, handle, parameter, 3));
}

int stmt_bind_values(lua_State* L) {
    sqlite3_stmt* handle = live_handle(L);
    const int given = lua_gettop(L) - 1;
    const int expected = sqlite3_bind_parameter_count(handle);
    if (given != expected) {
        return luaL_error(L, "incorrect number of parameters to bind (%d given, %d to bind)", given, expected);
    }
    for (int parameter = 1; parameter <= given; ++parameter) {
        const int rc = bind_value(L, handle, parameter, parameter + 1);
        if (rc != SQLITE_OK) return push_code(L, rc);
    }
    return push_code(L, SQLITE_OK);
}

// Named parameters (":name", "$name", "@name") take the table's field of that
// name without its prefix; the others take the entry at their position.
int stmt_bind_names(lua_State* L) {
    sqlite3_stmt* handle = live_handle(L);
    luaL_checktype(L, 2, LUA_TTABLE);
    const int count = sqlite3_bind_parameter_count(handle);
    for (int parameter = 1; parameter <= count; ++parameter) {
        const char* name = sqlite3_bind_parameter_name(handle, parameter);
        if (name != nullptr && (name[0] == ':' || name[0] == '$' || name[0] == '@')) {
            lua_getfield(L, 2, name + 1);
        } else {
            lua_pushinteger(L, parameter);
            lua_gettable(L, 2);
        }
        const int rc = bind_value(L, handle, parameter, lua_gettop(L));
        lua_pop(L, 1);
        if (rc != SQLITE_OK) return push_code(L, rc);
    }
    return push_code(L, SQLITE_OK);
}

// Columns count from 0 here, as in SQLite.
int stmt_get_value(lua_State* L) {
    sqlite3_stmt* handle = live_handle(L);
    const int column = luaL_checkint(L, 2);
    luaL_argcheck(L, column >= 0 && column < sqlite3_column_count(handle), 2, "column index out of range");
    push_column(L, handle, column);
    return 1;
}

int stmt_get_values(lua_State* L) {
    push_row_array(L, live_handle(L));
    return 1;
}

int stmt_get_named_values(lua_State* L) {
    push_row_named(L, live_handle(L));
    return 1;
}

int stmt_columns(lua_State* L) { return push_code(L, sqlite3_column_count(live_handle(L))); }

int stmt_get_names(lua_State* L) {
    push_column_names(L, live_handle(L));
    return 1;
}

const luaL_Reg kMethods[] = {
    {"step", stmt_step},
    {"reset", stmt_reset},
    {"finalize", stmt_finalize},
    {"bind", stmt_bind},
    {"bind_values", stmt_bind_values},
    {"bind_names", stmt_bind_names},
    {"get_value", stmt_get_value},
    {"get_values", stmt_get_values},
    {"get_named_values", stmt_get_named_values},
    {"columns", stmt_columns},
    {"get_names", stmt_get_names},
    {"__gc", stmt_gc},
    {nullptr, nullptr},
};

}  // namespace

void register_statement_type(lua_State* L) {
    luaL_newmetatable(L, kStatementType);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    luaL_register(L, nullptr, kMethods);
    lua_pop(L, 1);
}

Statement* push_statement(lua_State* L, int database_index) {
    Statement* statement = static_cast<Statement*>(lua_newuserdata(L, sizeof(Statement)));
    statement->handle = nullptr;
    luaL_getmetatable(L, kStatementType);
    lua_setmetatable(L, -2);
    // The environment of a user datum must be a table: the database goes into one.
    lua_createtable(L, 1, 0);
    lua_pushvalue(L, database_index);
    lua_rawseti(L, -2, 1);
    lua_setfenv(L, -2);
    return statement;
}

Statement* to_statement(lua_State* L, int index) {
    return static_cast<Statement*>(luaL_checkudata(L, index, kStatementType));
}

Statement* check_statement(lua_State* L, int index) {
    Statement* statement = to_statement(L, index);
    if (statement->handle == nullptr) luaL_error(L, "attempt to use a finalized statement");
    return statement;
}

}  // namespace lsqlite3
