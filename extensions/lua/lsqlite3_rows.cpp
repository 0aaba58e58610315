// Generic-for iterators over the rows of a statement: as tables by column
// name, as arrays from 1, or as multiple values. db:nrows, db:rows and
// db:urows compile a statement of their own and finalize it once the rows run
// out or a step fails; the statement methods leave the statement to its owner.
#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {
namespace {

enum class RowShape { named, array, values };

int push_row(lua_State* L, sqlite3_stmt* handle, RowShape shape) {
    if (shape == RowShape::named) {
        push_named(L, handle, push_column);
        return 1;
    }
    if (shape == RowShape::array) {
        push_array(L, handle, push_column);
        return 1;
    }
    return push_values(L, handle, push_column);
}

// The iterator's state is the statement; a step that fails raises SQLite's message.
int next_row(lua_State* L, RowShape shape) {
    Statement* statement = to_statement(L, 1);
    // A database closed inside the loop has finalized its own statement: the loop ends.
    if (statement->temporary && statement->handle == nullptr) return 0;
    check_statement(L, 1);
    require_usable(L, statement->owner);
    const int rc = step_statement(L, statement);
    if (rc == SQLITE_ROW) return push_row(L, statement->handle, shape);
    if (rc != SQLITE_DONE) lua_pushstring(L, sqlite3_errmsg(statement->owner->handle));
    if (statement->temporary) finalize_statement(L, statement);
    return rc == SQLITE_DONE ? 0 : lua_error(L);
}

int next_named(lua_State* L) { return next_row(L, RowShape::named); }
int next_array(lua_State* L) { return next_row(L, RowShape::array); }
int next_values(lua_State* L) { return next_row(L, RowShape::values); }

// Returns the iterator and a statement of its own, the generic for's state.
int database_rows(lua_State* L, lua_CFunction next) {
    Database* db = check_usable_database(L, 1);
    const char* sql = luaL_checkstring(L, 2);
    lua_settop(L, 2);
    lua_pushcfunction(L, next);
    Statement* statement = push_statement(L, 1, true);
    const int rc = call_sqlite(db, L, [db, sql, statement] {
        return sqlite3_prepare_v2(db->handle, sql, -1, &statement->handle, nullptr);
    });
    if (rc != SQLITE_OK) {
        lua_pushstring(L, sqlite3_errmsg(db->handle));
        finalize_statement(L, statement);
        return lua_error(L);
    }
    return 2;
}

int statement_rows(lua_State* L, lua_CFunction next) {
    check_statement(L, 1);
    lua_settop(L, 1);
    lua_pushcfunction(L, next);
    lua_insert(L, 1);
    return 2;
}

}  // namespace

int db_nrows(lua_State* L) { return database_rows(L, next_named); }
int db_rows(lua_State* L) { return database_rows(L, next_array); }
int db_urows(lua_State* L) { return database_rows(L, next_values); }
int stmt_nrows(lua_State* L) { return statement_rows(L, next_named); }
int stmt_rows(lua_State* L) { return statement_rows(L, next_array); }
int stmt_urows(lua_State* L) { return statement_rows(L, next_values); }

}  // namespace lsqlite3
