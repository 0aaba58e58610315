#pragma once
// The script objects of "lsqlite3" and the helpers their methods share.
// Every handle lives in its Lua user datum from the moment SQLite hands it
// out, so a Lua error at any point leaves it to the collector to release.
// The objects are plain data in Lua memory: no C++ object with a destructor
// lives where a Lua error could skip it.

#include <lua.hpp>
#include <sqlite3.h>

namespace lsqlite3 {

// A node of the lists by which a database finds the statements and backups it
// must release before it closes. A list head is a node whose object is null.
struct Link {
    Link* prev;
    Link* next;
    void* object;
};
void link_init(Link* head);
void link_insert(Link* head, Link* node, void* object);
void link_remove(Link* node);

// The hooks, of which a database holds one each.
enum Hook { kTraceHook, kProgressHook, kBusyHook, kUpdateHook, kCommitHook, kRollbackHook, kHookCount };

struct Database {
    sqlite3* handle;      // null once closed
    lua_State* L;         // the thread of the SQLite call in progress, for callbacks
    int calls;            // SQLite calls in progress on this database
    int hook_calls;       // hooks running: the connection must not change meanwhile
    int orphans;          // statements the collector left for later finalizing
    bool closing;
    int hooks[kHookCount];  // registry references of {function, user data}, 0 when unset
    Link statements;
    Link backups;
};

void finalize_orphans(Database* db);  // lsqlite3_statement.cpp

struct Statement {
    Link link;  // in the owner's statements
    sqlite3_stmt* handle;  // null once finalized
    Database* owner;       // kept alive by the statement's environment
    bool temporary;        // made by db:nrows, db:rows or db:urows
    bool stepping;
};

// A Lua function registered with SQLite (a function, an aggregate or a
// collation): a Lua user datum anchored in the registry while SQLite holds it,
// whose environment keeps the functions and the user data. For functions it is
// also the context handed to the script, usable only during a call.
struct Registration {
    Database* db;
    int ref;  // registry reference anchoring the datum
    sqlite3_context* current;  // the call in progress, null between calls
    bool aggregate;
};

// Database objects (lsqlite3_database.cpp).
void register_database_type(lua_State* L);
int open_database(lua_State* L, const char* path, int flags);
int push_database_of(lua_State* L, void* handle);  // the object owning an open handle: 1, or 0 and nothing
Database* to_database(lua_State* L, int index);
Database* check_open_database(lua_State* L, int index);
// Raises unless the database may run SQL now: not while it closes, nor inside
// one of its hooks, which SQLite forbids to change the connection.
void require_usable(lua_State* L, Database* db);
Database* check_usable_database(lua_State* L, int index);

// Runs `call`, an SQLite call on `db` that may run script callbacks, with `L`
// as the thread those callbacks run on; the thread of an outer call is put
// back afterwards. The call must not raise.
template <typename Call>
int call_sqlite(Database* db, lua_State* L, Call call) {
    lua_State* outer = db->L;
    db->L = L;
    ++db->calls;
    const int rc = call();
    --db->calls;
    if (db->calls == 0 && db->orphans > 0) finalize_orphans(db);
    db->L = outer;
    return rc;
}

// Statement objects (lsqlite3_statement.cpp). A statement keeps the database
// object at `database_index` reachable for as long as it lives.
void register_statement_type(lua_State* L);
Statement* push_statement(lua_State* L, int database_index, bool temporary);
Statement* to_statement(lua_State* L, int index);     // may be finalized
Statement* check_statement(lua_State* L, int index);  // raises when finalized or stepping
int finalize_statement(lua_State* L, Statement* statement);
int step_statement(lua_State* L, Statement* statement);

// The column reading methods into the statement metatable on top (lsqlite3_columns.cpp).
void register_column_methods(lua_State* L);

// The row iterators of databases and statements (lsqlite3_rows.cpp).
int db_nrows(lua_State* L);
int db_rows(lua_State* L);
int db_urows(lua_State* L);
int stmt_nrows(lua_State* L);
int stmt_rows(lua_State* L);
int stmt_urows(lua_State* L);

// db:exec and db:execute (lsqlite3_exec.cpp).
int db_exec(lua_State* L);

// Hooks and handlers (lsqlite3_hooks.cpp): their methods into the database
// metatable on top, and their removal when the database closes.
void register_hook_methods(lua_State* L);
void remove_hooks(lua_State* L, Database* db);

// User functions, aggregates and their context (lsqlite3_functions.cpp).
void register_function_methods(lua_State* L);
void register_context_type(lua_State* L);
// A registration whose environment is the table on top, which it pops.
Registration* new_registration(lua_State* L, Database* db, bool aggregate);
void release_registration(void* registration);  // SQLite's destructor of a registration
// What a registration answers: true, or false and SQLite's message.
int push_registration_result(lua_State* L, Database* db, int rc);

// Collations (lsqlite3_collations.cpp).
int db_create_collation(lua_State* L);

// Backups (lsqlite3_backup.cpp).
void register_backup_type(lua_State* L);
int backup_init(lua_State* L);
void finish_backup_link(Link* link);

// The constants behind the module table (lsqlite3_constants.cpp).
void set_constants(lua_State* L, int module_index);

// Values between SQLite and Lua (lsqlite3_values.cpp).
using ColumnPush = void (*)(lua_State*, sqlite3_stmt*, int);
void push_column(lua_State* L, sqlite3_stmt* statement, int column);
void push_argument(lua_State* L, sqlite3_value* value);
void push_array(lua_State* L, sqlite3_stmt* statement, ColumnPush push);  // from 1
void push_named(lua_State* L, sqlite3_stmt* statement, ColumnPush push);  // by column name
int push_values(lua_State* L, sqlite3_stmt* statement, ColumnPush push);  // as many values, their count
int bind_value(lua_State* L, sqlite3_stmt* statement, int parameter, int index);
bool to_int64(double value, sqlite3_int64* result);  // integral and within 64 bits

// Runs `body` under lua_cpcall with `record` as its light user datum: the call
// allocates nothing before it is protected, so no Lua error reaches the SQLite
// frames below. Returns false when it raised, the error value left on the stack.
inline bool protected_call(lua_State* L, lua_CFunction body, void* record) { return lua_cpcall(L, body, record) == 0; }

// A script callback and its user data, kept as a registry reference of
// {function, user data} (lsqlite3_objects.cpp): made from the values at
// `function_index` and the one after it, and pushed back as function, user
// data, after the pair itself.
int ref_callback(lua_State* L, int function_index);
void push_callback(lua_State* L, int ref);

// Helpers of the object types (lsqlite3_objects.cpp): a metatable with its
// methods, left on the stack, and `tostring` naming the kind and the address.
void register_type(lua_State* L, const char* type_name, const luaL_Reg* methods);
int push_object_name(lua_State* L, const char* kind);

}  // namespace lsqlite3
