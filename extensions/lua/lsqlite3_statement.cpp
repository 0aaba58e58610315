// Statement objects of "lsqlite3": lifetime, stepping and binding.
#include <cstddef>

#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {
namespace {

// The key of the metatable in the registry: push_statement attaches that metatable and
// to_statement checks for it, so any other user datum raises before its memory is read as a
// Statement.
const char kStatementType[] = "lsqlite3 statement";

int push_code(lua_State* L, int rc) {
    lua_pushinteger(L, rc);
    return 1;
}

int stmt_isopen(lua_State* L) {
    lua_pushboolean(L, to_statement(L, 1)->handle != nullptr);
    return 1;
}

// The gate for methods that run the virtual machine or end the statement: the handle must be live
// and not stepping, and its database neither closing nor inside a hook. Either check raises, so
// callers get a usable pointer or never resume.
Statement* check_runnable(lua_State* L) {
    Statement* statement = check_statement(L, 1);
    require_usable(L, statement->owner);
    return statement;
}

int stmt_step(lua_State* L) { return push_code(L, step_statement(L, check_runnable(L))); }

// Bound values survive a reset.
int stmt_reset(lua_State* L) {
    Statement* statement = check_runnable(L);
    // sqlite3_reset repeats the error of the last step, so a code other than OK here does not mean
    // that the reset failed.
    return push_code(L, call_sqlite(statement->owner, L, [statement] { return sqlite3_reset(statement->handle); }));
}

// Finalizing twice answers OK.
int stmt_finalize(lua_State* L) {
    Statement* statement = to_statement(L, 1);
    // Tested before check_runnable, which would raise on the null handle.
    if (statement->handle == nullptr) return push_code(L, SQLITE_OK);
    check_runnable(L);
    return push_code(L, finalize_statement(L, statement));
}

// Hooks must not change their connection, and finalizing does: a statement
// the collector reaches meanwhile is finalized once the outermost call returns.
int stmt_gc(lua_State* L) {
    Statement* statement = to_statement(L, 1);
    if (statement->handle == nullptr) return 0;
    if (statement->owner->hook_calls > 0) {
        // Unlinking makes the handle an orphan: SQLite still lists it on the connection, but
        // is_tracked no longer finds it. The node must leave the list anyway, as its memory goes
        // with the user datum.
        link_remove(&statement->link);
        statement->handle = nullptr;
        // call_sqlite sees the count above zero when its outermost call ends, and runs
        // finalize_orphans.
        ++statement->owner->orphans;
        return 0;
    }
    finalize_statement(L, statement);
    return 0;
}

int stmt_tostring(lua_State* L) { return push_object_name(L, "sqlite statement"); }

int stmt_last_insert_rowid(lua_State* L) {
    // The rowid belongs to the connection, so an insert made by another statement of the same
    // database shows up here too.
    sqlite3* db = check_statement(L, 1)->owner->handle;
    lua_pushnumber(L, static_cast<lua_Number>(sqlite3_last_insert_rowid(db)));
    return 1;
}

int stmt_bind(lua_State* L) {
    sqlite3_stmt* handle = check_statement(L, 1)->handle;
    const int parameter = luaL_checkint(L, 2);
    return push_code(L, bind_value(L, handle, parameter, 3));
}

int stmt_bind_blob(lua_State* L) {
    sqlite3_stmt* handle = check_statement(L, 1)->handle;
    const int parameter = luaL_checkint(L, 2);
    std::size_t length;
    const char* bytes = luaL_checklstring(L, 3, &length);
    // SQLITE_TRANSIENT has SQLite copy the bytes before returning, since Lua may collect the
    // string once it leaves the stack.
    return push_code(L, sqlite3_bind_blob64(handle, parameter, bytes, length, SQLITE_TRANSIENT));
}

int stmt_bind_values(lua_State* L) {
    sqlite3_stmt* handle = check_statement(L, 1)->handle;
    // The statement fills slot 1: with three values the top is 4, given is 3, and parameter 1
    // takes slot 2.
    const int given = lua_gettop(L) - 1;
    // SQLite answers the largest parameter index, not how many are written: SQL whose one
    // parameter is ?5 expects five values.
    const int expected = sqlite3_bind_parameter_count(handle);
    if (given != expected) {
        return luaL_error(L, "incorrect number of parameters to bind (%d given, %d to bind)", given, expected);
    }
    for (int parameter = 1; parameter <= given; ++parameter) {
        const int rc = bind_value(L, handle, parameter, parameter + 1);
        // The first failure ends the loop, and the parameters before it keep their new values.
        if (rc != SQLITE_OK) return push_code(L, rc);
    }
    return push_code(L, SQLITE_OK);
}

// Named parameters (":name", "$name", "@name") take the table's field of that
// name without its prefix; the others take the entry at their position.
int stmt_bind_names(lua_State* L) {
    sqlite3_stmt* handle = check_statement(L, 1)->handle;
    luaL_checktype(L, 2, LUA_TTABLE);
    const int count = sqlite3_bind_parameter_count(handle);
    for (int parameter = 1; parameter <= count; ++parameter) {
        const char* name = sqlite3_bind_parameter_name(handle, parameter);
        // A "?3" has a name too, but its prefix is not among these, so it reads entry 3 of the
        // table as a nameless parameter would; ":id" reads the field "id".
        if (name != nullptr && (name[0] == ':' || name[0] == '$' || name[0] == '@')) {
            lua_getfield(L, 2, name + 1);
        } else {
            lua_pushinteger(L, parameter);
            lua_gettable(L, 2);
        }
        const int rc = bind_value(L, handle, parameter, lua_gettop(L));
        // Popped before the code is looked at, so the stack stays level however many parameters
        // there are.
        lua_pop(L, 1);
        if (rc != SQLITE_OK) return push_code(L, rc);
    }
    return push_code(L, SQLITE_OK);
}

int stmt_bind_parameter_count(lua_State* L) {
    return push_code(L, sqlite3_bind_parameter_count(check_statement(L, 1)->handle));
}

// The name with its prefix; nil for a nameless or missing parameter.
int stmt_bind_parameter_name(lua_State* L) {
    sqlite3_stmt* handle = check_statement(L, 1)->handle;
    const char* name = sqlite3_bind_parameter_name(handle, luaL_checkint(L, 2));
    if (name == nullptr) {
        lua_pushnil(L);
    } else {
        lua_pushstring(L, name);
    }
    return 1;
}

const luaL_Reg kMethods[] = {
    {"isopen", stmt_isopen},
    {"step", stmt_step},
    {"reset", stmt_reset},
    {"finalize", stmt_finalize},
    {"last_insert_rowid", stmt_last_insert_rowid},
    {"bind", stmt_bind},
    {"bind_blob", stmt_bind_blob},
    {"bind_values", stmt_bind_values},
    {"bind_names", stmt_bind_names},
    {"bind_parameter_count", stmt_bind_parameter_count},
    {"bind_parameter_name", stmt_bind_parameter_name},
    {"nrows", stmt_nrows},
    {"rows", stmt_rows},
    {"urows", stmt_urows},
    {"__gc", stmt_gc},
    {"__tostring", stmt_tostring},
    {nullptr, nullptr},
};

// The statement is tracked by its database if it is in its list.
bool is_tracked(Database* db, sqlite3_stmt* handle) {
    // The list is a ring through its head, whose object is null: the walk starts after the head
    // and stops on coming back to it, at once when the list is empty.
    for (Link* link = db->statements.next; link != &db->statements; link = link->next) {
        if (static_cast<Statement*>(link->object)->handle == handle) return true;
    }
    return false;
}

// Searches from the start each time, because the handle found last has been finalized and cannot
// serve as a cursor.
sqlite3_stmt* first_orphan(Database* db) {
    for (sqlite3_stmt* handle = sqlite3_next_stmt(db->handle, nullptr); handle != nullptr;
         handle = sqlite3_next_stmt(db->handle, handle)) {
        if (!is_tracked(db, handle)) return handle;
    }
    return nullptr;
}

}  // namespace

void register_statement_type(lua_State* L) {
    register_type(L, kStatementType, kMethods);
    register_column_methods(L);
    lua_pop(L, 1);
}

// `database_index` counts from the bottom of the stack.
Statement* push_statement(lua_State* L, int database_index, bool temporary) {
    Database* db = to_database(L, database_index);
    Statement* statement = static_cast<Statement*>(lua_newuserdata(L, sizeof(Statement)));
    *statement = Statement{};
    statement->owner = db;
    statement->temporary = temporary;
    // From here on the collector can call stmt_gc, so the fields are set beforehand; while the
    // handle is null it returns at once.
    luaL_getmetatable(L, kStatementType);
    lua_setmetatable(L, -2);
    // The environment of a user datum must be a table: the database goes into one.
    lua_createtable(L, 1, 0);
    lua_pushvalue(L, database_index);
    lua_rawseti(L, -2, 1);
    lua_setfenv(L, -2);
    // Linked only after the last allocation that can raise: stmt_gc does not unlink a statement
    // with a null handle, so an earlier link could be left pointing into freed memory.
    link_insert(&db->statements, &statement->link, statement);
    return statement;
}

Statement* to_statement(lua_State* L, int index) {
    return static_cast<Statement*>(luaL_checkudata(L, index, kStatementType));
}

Statement* check_statement(lua_State* L, int index) {
    Statement* statement = to_statement(L, index);
    if (statement->handle == nullptr) {
        if (statement->owner->handle == nullptr) luaL_error(L, "attempt to use a statement of a closed database");
        luaL_error(L, "attempt to use a finalized statement");
    }
    // Callbacks run by sqlite3_step can reach the same statement; finalizing or resetting it there
    // would pull it from under the running step.
    if (statement->stepping) luaL_error(L, "attempt to use a statement inside its own step");
    return statement;
}

// The object lets go of the handle first, so that callbacks run by the
// finalizing find it finalized.
int finalize_statement(lua_State* L, Statement* statement) {
    sqlite3_stmt* handle = statement->handle;
    statement->handle = nullptr;
    link_remove(&statement->link);
    // A null handle, as after a failed prepare, is a no-op that answers OK.
    return call_sqlite(statement->owner, L, [handle] { return sqlite3_finalize(handle); });
}

int step_statement(lua_State* L, Statement* statement) {
    // Cleared only by the line after the call, so a Lua error jumping out of the step would leave
    // the statement refused for good.
    statement->stepping = true;
    const int rc = call_sqlite(statement->owner, L, [statement] { return sqlite3_step(statement->handle); });
    statement->stepping = false;
    return rc;
}

void finalize_orphans(Database* db) {
    db->orphans = 0;
    // Keeps the count above zero, so that SQLite calls made by callbacks during the finalizing do
    // not start this function again. Only the outermost level may sweep: a statement in the middle
    // of finalize_statement is already unlinked and would pass for an orphan.
    ++db->calls;
    for (sqlite3_stmt* orphan = first_orphan(db); orphan != nullptr; orphan = first_orphan(db)) {
        sqlite3_finalize(orphan);
    }
    --db->calls;
}

}  // namespace lsqlite3
