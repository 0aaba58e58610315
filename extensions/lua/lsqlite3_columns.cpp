// The column reading methods of statements: values, names and declared types,
// one at a time (counting from 0), as arrays from 1, as tables by name, or as
// multiple results.
#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {
namespace {

// Combines two choices: what to read from a column (value, name or declared type) and how to hand
// it over (one, array, named or multiple). Each reading method pairs a push function with one of
// those four shapes, which fetches the handle through check_statement before touching SQLite. A
// new kind of reading therefore needs only a push function and its one-line pairings.
sqlite3_stmt* live_handle(lua_State* L) { return check_statement(L, 1)->handle; }

void push_name(lua_State* L, sqlite3_stmt* handle, int column) {
    lua_pushstring(L, sqlite3_column_name(handle, column));
}

// The type the column was declared with; nil for an expression.
void push_declared_type(lua_State* L, sqlite3_stmt* handle, int column) {
    // SQLite gives a null pointer for an expression, which lua_pushstring turns into nil.
    lua_pushstring(L, sqlite3_column_decltype(handle, column));
}

int check_column(lua_State* L, sqlite3_stmt* handle) {
    const int column = luaL_checkint(L, 2);
    // With three columns 0 to 2 pass; a statement that returns no columns rejects every index.
    luaL_argcheck(L, column >= 0 && column < sqlite3_column_count(handle), 2, "column index out of range");
    return column;
}

int one(lua_State* L, ColumnPush push) {
    sqlite3_stmt* handle = live_handle(L);
    push(L, handle, check_column(L, handle));
    return 1;
}

int array(lua_State* L, ColumnPush push) {
    push_array(L, live_handle(L), push);
    return 1;
}

int named(lua_State* L, ColumnPush push) {
    push_named(L, live_handle(L), push);
    return 1;
}

// Returns the count from push_values as the number of Lua results, where the other shapes return
// one.
int multiple(lua_State* L, ColumnPush push) { return push_values(L, live_handle(L), push); }

int stmt_columns(lua_State* L) {
    lua_pushinteger(L, sqlite3_column_count(live_handle(L)));
    return 1;
}

int stmt_get_value(lua_State* L) { return one(L, push_column); }
int stmt_get_name(lua_State* L) { return one(L, push_name); }
int stmt_get_type(lua_State* L) { return one(L, push_declared_type); }
int stmt_get_values(lua_State* L) { return array(L, push_column); }
int stmt_get_names(lua_State* L) { return array(L, push_name); }
int stmt_get_types(lua_State* L) { return array(L, push_declared_type); }
int stmt_get_named_values(lua_State* L) { return named(L, push_column); }
int stmt_get_named_types(lua_State* L) { return named(L, push_declared_type); }
int stmt_get_uvalues(lua_State* L) { return multiple(L, push_column); }
int stmt_get_unames(lua_State* L) { return multiple(L, push_name); }
int stmt_get_utypes(lua_State* L) { return multiple(L, push_declared_type); }

// Some functions appear under two names, such as get_values and idata, so a change to one affects
// both.
const luaL_Reg kMethods[] = {
    {"columns", stmt_columns},
    {"get_value", stmt_get_value},
    {"get_name", stmt_get_name},
    {"get_type", stmt_get_type},
    {"get_values", stmt_get_values},
    {"idata", stmt_get_values},
    {"get_names", stmt_get_names},
    {"inames", stmt_get_names},
    {"get_types", stmt_get_types},
    {"itypes", stmt_get_types},
    {"get_named_values", stmt_get_named_values},
    {"data", stmt_get_named_values},
    {"get_named_types", stmt_get_named_types},
    {"type", stmt_get_named_types},
    {"get_uvalues", stmt_get_uvalues},
    {"get_unames", stmt_get_unames},
    {"get_utypes", stmt_get_utypes},
    {nullptr, nullptr},
};

}  // namespace

// With a null name, luaL_register fills the table on top of the stack, so the caller must have the
// method table there.
void register_column_methods(lua_State* L) { luaL_register(L, nullptr, kMethods); }

}  // namespace lsqlite3
