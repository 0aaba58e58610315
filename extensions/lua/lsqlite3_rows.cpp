// db:nrows, db:rows and db:urows: generic-for iterators over one statement
// that finalize it once the rows run out or a step fails.
#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {
namespace {

enum class RowShape { named, array, values };

int push_row(lua_State* L, sqlite3_stmt* handle, RowShape shape) {
    if (shape == RowShape::named) {
        push_row_named(L, handle);
        return 1;
    }
    if (shape == RowShape::array) {
        push_row_array(L, handle);
        return 1;
    }
    const int columns = sqlite3_column_count(handle);
    luaL_checkstack(L, columns, "too many columns");
    for (int column = 0; column < columns; ++column) push_column(L, handle, column);
    return columns;
}

int next_row(lua_State* L, RowShape shape) {
    Statement* statement = to_statement(L, 1);
    if (statement->handle == nullptr) return 0;
    sqlite3_stmt* handle = statement->handle;
    const int rc = sqlite3_step(handle);
    if (rc == SQLITE_ROW) return push_row(L, handle, shape);
    if (rc != SQLITE_DONE) lua_pushstring(L, sqlite3_errmsg(sqlite3_db_handle(handle)));
    sqlite3_finalize(handle);
    statement->handle = nullptr;
    return rc == SQLITE_DONE ? 0 : lua_error(L);
}

int next_named(lua_State* L) { return next_row(L, RowShape::named); }
int next_array(lua_State* L) { return next_row(L, RowShape::array); }
int next_values(lua_State* L) { return next_row(L, RowShape::values); }

// Returns the iterator and its statement, the generic for's state.
int row_iterator(lua_State* L, lua_CFunction next) {
    Database* db = check_open_database(L, 1);
    const char* sql = luaL_checkstring(L, 2);
    lua_pushcfunction(L, next);
    Statement* statement = push_statement(L, 1);
    if (sqlite3_prepare_v2(db->handle, sql, -1, &statement->handle, nullptr) != SQLITE_OK) {
        return luaL_error(L, "%s", sqlite3_errmsg(db->handle));
    }
    return 2;
}

}  // namespace

int db_nrows(lua_State* L) { return row_iterator(L, next_named); }
int db_rows(lua_State* L) { return row_iterator(L, next_array); }
int db_urows(lua_State* L) { return row_iterator(L, next_values); }

}  // namespace lsqlite3
