#pragma once
// The two script objects of "lsqlite3" and the helpers their methods share.
// Every handle lives in its Lua user datum from the moment SQLite hands it
// out, so a Lua error at any point leaves it to the collector to release.

#include <sqlite3.h>

struct lua_State;

namespace lsqlite3 {

struct Database {
    sqlite3* handle;  // null once closed
};

struct Statement {
    sqlite3_stmt* handle;  // null once finalized
};

// Database objects (lsqlite3_database.cpp).
void register_database_type(lua_State* L);
Database* push_database(lua_State* L);
Database* check_open_database(lua_State* L, int index);

// Statement objects (lsqlite3_statement.cpp). A statement keeps the database
// object at `database_index` reachable for as long as it lives.
void register_statement_type(lua_State* L);
Statement* push_statement(lua_State* L, int database_index);
Statement* to_statement(lua_State* L, int index);     // may be finalized
Statement* check_statement(lua_State* L, int index);  // raises when finalized

// The row iterators of db:nrows, db:rows and db:urows (lsqlite3_rows.cpp).
int db_nrows(lua_State* L);
int db_rows(lua_State* L);
int db_urows(lua_State* L);

// Values between SQLite and Lua (lsqlite3_values.cpp).
void push_column(lua_State* L, sqlite3_stmt* statement, int column);
void push_row_array(lua_State* L, sqlite3_stmt* statement);
void push_row_named(lua_State* L, sqlite3_stmt* statement);
void push_column_names(lua_State* L, sqlite3_stmt* statement);
int bind_value(lua_State* L, sqlite3_stmt* statement, int parameter, int index);

}  // namespace lsqlite3
