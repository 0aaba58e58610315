// Column values to Lua and Lua values to statement parameters.
#include <cmath>

#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {
namespace {

// Callers fetch the pointer before the size, the order SQLite asks for; an
// empty value may come without a pointer.
void push_bytes(lua_State* L, const void* bytes, int size) {
    // An empty text or blob therefore reaches Lua as an empty string, which scripts can tell apart
    // from the nil that stands for NULL.
    if (bytes == nullptr) {
        lua_pushliteral(L, "");
        return;
    }
    lua_pushlstring(L, static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

}  // namespace

// Pushes exactly one value whichever branch runs; the row builders below rely on that for their
// stack offsets. The type is read before any accessor, because SQLite leaves it undefined once a
// value has been converted.
void push_column(lua_State* L, sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            // Lua numbers here are doubles, so integers beyond 2^53 in magnitude may be rounded:
            // 9007199254740993 arrives as 9007199254740992.
            lua_pushnumber(L, static_cast<lua_Number>(sqlite3_column_int64(statement, column)));
            return;
        case SQLITE_FLOAT:
            lua_pushnumber(L, sqlite3_column_double(statement, column));
            return;
        case SQLITE_TEXT: {
            // Fetched in its own statement because C++ does not fix the order in which call
            // arguments are evaluated.
            const void* text = sqlite3_column_text(statement, column);
            push_bytes(L, text, sqlite3_column_bytes(statement, column));
            return;
        }
        case SQLITE_BLOB: {
            const void* blob = sqlite3_column_blob(statement, column);
            push_bytes(L, blob, sqlite3_column_bytes(statement, column));
            return;
        }
        default:
            lua_pushnil(L);
    }
}

// Follows the same type mapping as push_column, but for a standalone sqlite3_value, and likewise
// pushes exactly one value.
void push_argument(lua_State* L, sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            lua_pushnumber(L, static_cast<lua_Number>(sqlite3_value_int64(value)));
            return;
        case SQLITE_FLOAT:
            lua_pushnumber(L, sqlite3_value_double(value));
            return;
        case SQLITE_TEXT: {
            const void* text = sqlite3_value_text(value);
            push_bytes(L, text, sqlite3_value_bytes(value));
            return;
        }
        case SQLITE_BLOB: {
            const void* blob = sqlite3_value_blob(value);
            push_bytes(L, blob, sqlite3_value_bytes(value));
            return;
        }
        default:
            lua_pushnil(L);
    }
}

void push_array(lua_State* L, sqlite3_stmt* statement, ColumnPush push) {
    const int columns = sqlite3_column_count(statement);
    lua_createtable(L, columns, 0);
    for (int column = 0; column < columns; ++column) {
        push(L, statement, column);
        // SQLite counts columns from 0 and Lua arrays from 1, so column 0 lands in slot 1. A NULL
        // column leaves a hole, which makes the table's length unreliable.
        lua_rawseti(L, -2, column + 1);
    }
}

void push_named(lua_State* L, sqlite3_stmt* statement, ColumnPush push) {
    const int columns = sqlite3_column_count(statement);
    lua_createtable(L, 0, columns);
    for (int column = 0; column < columns; ++column) {
        const char* name = sqlite3_column_name(statement, column);
        // Skipped before anything is pushed, so the table stays on top for the next column.
        if (name == nullptr) continue;
        lua_pushstring(L, name);
        push(L, statement, column);
        // The table lies below the key and the value, hence -3. When two columns share a name the
        // later one wins, and a NULL leaves its key absent.
        lua_rawset(L, -3);
    }
}

int push_values(lua_State* L, sqlite3_stmt* statement, ColumnPush push) {
    const int columns = sqlite3_column_count(statement);
    // A C function is guaranteed only a small number of free stack slots, so a wide row must
    // reserve its own; failure raises a Lua error.
    luaL_checkstack(L, columns, "too many columns");
    for (int column = 0; column < columns; ++column) push(L, statement, column);
    return columns;
}

bool to_int64(double value, sqlite3_int64* result) {
    const double limit = 9223372036854775808.0;  // 2^63
    // The range test comes before the cast, which would be undefined outside it. -2^63 is accepted
    // but 2^63 is not, since the largest 64-bit integer is one less. Negating the whole range test
    // also rejects NaN. So 3.0 passes, 2.5 fails, and on failure the result is left unwritten.
    if (!(value >= -limit && value < limit) || value != std::floor(value)) return false;
    *result = static_cast<sqlite3_int64>(value);
    return true;
}

// Numbers with an integral value that fits 64 bits are bound as integers, the
// others as doubles; booleans as 1 and 0; nil or no value as NULL.
int bind_value(lua_State* L, sqlite3_stmt* statement, int parameter, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL:
            return sqlite3_bind_null(statement, parameter);
        case LUA_TBOOLEAN:
            return sqlite3_bind_int(statement, parameter, lua_toboolean(L, index));
        case LUA_TNUMBER: {
            const lua_Number value = lua_tonumber(L, index);
            sqlite3_int64 integer;
            // For example, 3.0 is bound as integer 3, while 2.5 and 1e19 go on to the double
            // binding.
            if (to_int64(value, &integer)) return sqlite3_bind_int64(statement, parameter, integer);
            return sqlite3_bind_double(statement, parameter, value);
        }
        case LUA_TSTRING: {
            std::size_t length;
            const char* text = lua_tolstring(L, index, &length);
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once, since Lua may collect the
            // string before the statement runs. The explicit length keeps embedded zero bytes.
            return sqlite3_bind_text64(statement, parameter, text, length, SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        default:
            // luaL_error does not return; the other branches hand SQLite's result code to the
            // caller to check.
            return luaL_error(L, "cannot bind a %s value to parameter %d", luaL_typename(L, index), parameter);
    }
}

}  // namespace lsqlite3
