// Database objects of "lsqlite3": opening, closing, statements and status.
#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {
namespace {

const char kDatabaseType[] = "lsqlite3 database";
// Registry table from each open handle to the object owning it, weak in its values.
const char kHandles[] = "lsqlite3 handles";

int push_code(lua_State* L, int rc) {
    lua_pushinteger(L, rc);
    return 1;
}

void forget_handle(lua_State* L, sqlite3* handle) {
    lua_getfield(L, LUA_REGISTRYINDEX, kHandles);
    lua_pushlightuserdata(L, handle);
    lua_rawget(L, -2);
    const bool known = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (known) {
        // The key exists, so clearing it allocates nothing and cannot raise.
        lua_pushlightuserdata(L, handle);
        lua_pushnil(L);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

// Releases what depends on the connection, then the connection. Callbacks run
// by the finalizing (an aggregate's final step, a commit hook) still run on L;
// the closing flag keeps them from starting new work on the database.
int close_database(lua_State* L, Database* db) {
    db->closing = true;
    const int rc = call_sqlite(db, L, [L, db] {
        while (db->backups.next != &db->backups) finish_backup_link(db->backups.next);
        while (db->statements.next != &db->statements) {
            finalize_statement(L, static_cast<Statement*>(db->statements.next->object));
        }
        remove_hooks(L, db);
        for (sqlite3_stmt* orphan = sqlite3_next_stmt(db->handle, nullptr); orphan != nullptr;
             orphan = sqlite3_next_stmt(db->handle, nullptr)) {
            sqlite3_finalize(orphan);
        }
        db->orphans = 0;
        return sqlite3_close_v2(db->handle);
    });
    forget_handle(L, db->handle);
    db->handle = nullptr;
    db->closing = false;
    return rc;
}

// Closing finalizes every statement still open on the database. A database in
// the middle of one of its own calls (inside a callback) cannot close.
int db_close(lua_State* L) {
    Database* db = to_database(L, 1);
    if (db->handle == nullptr) return push_code(L, SQLITE_OK);
    if (db->calls > 0) return luaL_error(L, "attempt to close a database inside one of its own calls");
    return push_code(L, close_database(L, db));
}

int db_gc(lua_State* L) {
    Database* db = to_database(L, 1);
    if (db->handle != nullptr) close_database(L, db);
    return 0;
}

// Finalizes the statements not stepping at the moment, or only those of the
// row iterators with `temp_only`.
int db_close_vm(lua_State* L) {
    Database* db = check_usable_database(L, 1);
    const bool temporary_only = lua_toboolean(L, 2) != 0;
    for (;;) {
        Statement* found = nullptr;
        for (Link* link = db->statements.next; link != &db->statements && found == nullptr; link = link->next) {
            Statement* statement = static_cast<Statement*>(link->object);
            if (!statement->stepping && (statement->temporary || !temporary_only)) found = statement;
        }
        if (found == nullptr) break;
        finalize_statement(L, found);
    }
    return push_code(L, SQLITE_OK);
}

// Compiles the first statement of the SQL text; nil, the code and SQLite's
// message when it does not compile.
int db_prepare(lua_State* L) {
    Database* db = check_usable_database(L, 1);
    const char* sql = luaL_checkstring(L, 2);
    lua_settop(L, 2);
    Statement* statement = push_statement(L, 1, false);
    const int rc = call_sqlite(db, L, [db, sql, statement] {
        return sqlite3_prepare_v2(db->handle, sql, -1, &statement->handle, nullptr);
    });
    if (rc == SQLITE_OK) return 1;
    finalize_statement(L, statement);
    lua_pushnil(L);
    lua_pushinteger(L, rc);
    lua_pushstring(L, sqlite3_errmsg(db->handle));
    return 3;
}

int db_isopen(lua_State* L) {
    lua_pushboolean(L, to_database(L, 1)->handle != nullptr);
    return 1;
}

sqlite3* open_handle(lua_State* L) { return check_open_database(L, 1)->handle; }

int db_errcode(lua_State* L) { return push_code(L, sqlite3_errcode(open_handle(L))); }

int db_errmsg(lua_State* L) {
    lua_pushstring(L, sqlite3_errmsg(open_handle(L)));
    return 1;
}

int db_last_insert_rowid(lua_State* L) {
    lua_pushnumber(L, static_cast<lua_Number>(sqlite3_last_insert_rowid(open_handle(L))));
    return 1;
}

int db_changes(lua_State* L) { return push_code(L, sqlite3_changes(open_handle(L))); }

int db_total_changes(lua_State* L) { return push_code(L, sqlite3_total_changes(open_handle(L))); }

int db_interrupt(lua_State* L) {
    sqlite3_interrupt(open_handle(L));
    return 0;
}

// The file of the attached database `name`: "" for one in memory, nil for no such database.
int db_filename(lua_State* L) {
    sqlite3* handle = open_handle(L);
    const char* filename = sqlite3_db_filename(handle, luaL_checkstring(L, 2));
    if (filename == nullptr) {
        lua_pushnil(L);
    } else {
        lua_pushstring(L, filename);
    }
    return 1;
}

int db_get_ptr(lua_State* L) {
    lua_pushlightuserdata(L, open_handle(L));
    return 1;
}

// With a name, loads the extension through the C interface (SQL's own
// load_extension() stays off): true, or false and SQLite's message. Without
// one, turns extension loading off again.
int db_load_extension(lua_State* L) {
    sqlite3* handle = check_usable_database(L, 1)->handle;
    if (lua_isnoneornil(L, 2)) {
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        lua_pushboolean(L, 1);
        return 1;
    }
    const char* name = luaL_checkstring(L, 2);
    const char* entry = luaL_optstring(L, 3, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
    char* message = nullptr;
    if (sqlite3_load_extension(handle, name, entry, &message) == SQLITE_OK) {
        lua_pushboolean(L, 1);
        return 1;
    }
    lua_pushboolean(L, 0);
    lua_pushstring(L, message != nullptr ? message : sqlite3_errmsg(handle));
    sqlite3_free(message);
    return 2;
}

int db_tostring(lua_State* L) { return push_object_name(L, "sqlite database"); }

const luaL_Reg kMethods[] = {
    {"exec", db_exec},
    {"execute", db_exec},
    {"prepare", db_prepare},
    {"nrows", db_nrows},
    {"rows", db_rows},
    {"urows", db_urows},
    {"close", db_close},
    {"close_vm", db_close_vm},
    {"isopen", db_isopen},
    {"errcode", db_errcode},
    {"error_code", db_errcode},
    {"errmsg", db_errmsg},
    {"error_message", db_errmsg},
    {"last_insert_rowid", db_last_insert_rowid},
    {"changes", db_changes},
    {"total_changes", db_total_changes},
    {"interrupt", db_interrupt},
    {"db_filename", db_filename},
    {"get_ptr", db_get_ptr},
    {"load_extension", db_load_extension},
    {"create_collation", db_create_collation},
    {"__gc", db_gc},
    {"__tostring", db_tostring},
    {nullptr, nullptr},
};

}  // namespace

void register_database_type(lua_State* L) {
    register_type(L, kDatabaseType, kMethods);
    register_hook_methods(L);
    register_function_methods(L);
    lua_pop(L, 1);
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_setfield(L, LUA_REGISTRYINDEX, kHandles);
}

// Returns the database, or nil, the result code and SQLite's message.
int open_database(lua_State* L, const char* path, int flags) {
    Database* db = static_cast<Database*>(lua_newuserdata(L, sizeof(Database)));
    *db = Database{};
    link_init(&db->statements);
    link_init(&db->backups);
    luaL_getmetatable(L, kDatabaseType);
    lua_setmetatable(L, -2);
    const int rc = sqlite3_open_v2(path, &db->handle, flags, nullptr);
    if (rc == SQLITE_OK) {
        lua_getfield(L, LUA_REGISTRYINDEX, kHandles);
        lua_pushlightuserdata(L, db->handle);
        lua_pushvalue(L, -3);
        lua_rawset(L, -3);
        lua_pop(L, 1);
        return 1;
    }
    lua_pushnil(L);
    lua_pushinteger(L, rc);
    lua_pushstring(L, db->handle != nullptr ? sqlite3_errmsg(db->handle) : sqlite3_errstr(rc));
    sqlite3_close(db->handle);
    db->handle = nullptr;
    return 3;
}

int push_database_of(lua_State* L, void* handle) {
    lua_getfield(L, LUA_REGISTRYINDEX, kHandles);
    lua_pushlightuserdata(L, handle);
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);
    return 0;
}

Database* to_database(lua_State* L, int index) {
    return static_cast<Database*>(luaL_checkudata(L, index, kDatabaseType));
}

Database* check_open_database(lua_State* L, int index) {
    Database* db = to_database(L, index);
    if (db->handle == nullptr) luaL_error(L, "attempt to use a closed database");
    return db;
}

void require_usable(lua_State* L, Database* db) {
    if (db->closing) luaL_error(L, "attempt to use a database while it closes");
    if (db->hook_calls > 0) luaL_error(L, "attempt to use a database inside one of its hooks");
}

Database* check_usable_database(lua_State* L, int index) {
    Database* db = check_open_database(L, index);
    require_usable(L, db);
    return db;
}

}  // namespace lsqlite3
