// The hooks and handlers of a database: trace, progress, busy, update, commit
// and rollback. Each holds a registry reference of {function, user data}; a
// hook set to nil, or without a function, is removed and its reference
// released. An error raised in a hook is dropped and counts as a nil result.
#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {
namespace {

struct HookCall {
    int ref;
    Hook kind;
    int number;  // the update's action, or the busy handler's count of calls
    const char* first;  // the traced SQL, or the updated database's name
    const char* second;  // the updated table
    sqlite3_int64 rowid;
    bool result;
};

// Under lua_cpcall: function(user data, ...) with the arguments of its kind.
int run_hook(lua_State* L) {
    HookCall* call = static_cast<HookCall*>(lua_touserdata(L, 1));
    push_callback(L, call->ref);
    int arguments = 1;
    if (call->kind == kUpdateHook) {
        lua_pushinteger(L, call->number);
        lua_pushstring(L, call->first);
        lua_pushstring(L, call->second);
        lua_pushnumber(L, static_cast<lua_Number>(call->rowid));
        arguments = 5;
    } else if (call->kind == kTraceHook) {
        lua_pushstring(L, call->first);
        arguments = 2;
    } else if (call->kind == kBusyHook) {
        lua_pushinteger(L, call->number);
        arguments = 2;
    }
    lua_call(L, arguments, 1);
    call->result = lua_toboolean(L, -1) != 0;
    return 0;
}

// Every hook but trace runs where SQLite forbids changing the connection.
bool call_hook(Database* db, HookCall call) {
    call.ref = db->hooks[call.kind];
    const bool restricted = call.kind != kTraceHook;
    if (restricted) ++db->hook_calls;
    const bool ran = protected_call(db->L, run_hook, &call);
    if (restricted) --db->hook_calls;
    if (!ran) lua_pop(db->L, 1);
    return ran && call.result;
}

HookCall hook_call(Hook kind) { return HookCall{0, kind, 0, nullptr, nullptr, 0, false}; }

int on_trace(unsigned, void* context, void*, void* sql) {
    HookCall call = hook_call(kTraceHook);
    call.first = static_cast<const char*>(sql);
    call_hook(static_cast<Database*>(context), call);
    return 0;
}

// A true result interrupts the statement.
int on_progress(void* context) { return call_hook(static_cast<Database*>(context), hook_call(kProgressHook)) ? 1 : 0; }

// A true result tries again.
int on_busy(void* context, int count) {
    HookCall call = hook_call(kBusyHook);
    call.number = count;
    return call_hook(static_cast<Database*>(context), call) ? 1 : 0;
}

void on_update(void* context, int action, const char* database, const char* table, sqlite3_int64 rowid) {
    HookCall call = hook_call(kUpdateHook);
    call.number = action;
    call.first = database;
    call.second = table;
    call.rowid = rowid;
    call_hook(static_cast<Database*>(context), call);
}

// A true result turns the commit into a rollback.
int on_commit(void* context) { return call_hook(static_cast<Database*>(context), hook_call(kCommitHook)) ? 1 : 0; }

void on_rollback(void* context) { call_hook(static_cast<Database*>(context), hook_call(kRollbackHook)); }

// Points SQLite at the C side of the hook, or at nothing.
void install(Database* db, Hook kind, bool set, int progress_steps) {
    void* context = set ? db : nullptr;
    switch (kind) {
        case kTraceHook:
            sqlite3_trace_v2(db->handle, set ? SQLITE_TRACE_STMT : 0, set ? on_trace : nullptr, context);
            return;
        case kProgressHook:
            sqlite3_progress_handler(db->handle, progress_steps, set ? on_progress : nullptr, context);
            return;
        case kBusyHook:
            sqlite3_busy_handler(db->handle, set ? on_busy : nullptr, context);
            return;
        case kUpdateHook:
            sqlite3_update_hook(db->handle, set ? on_update : nullptr, context);
            return;
        case kCommitHook:
            sqlite3_commit_hook(db->handle, set ? on_commit : nullptr, context);
            return;
        case kRollbackHook:
            sqlite3_rollback_hook(db->handle, set ? on_rollback : nullptr, context);
            return;
        case kHookCount:
            return;
    }
}

void release(lua_State* L, Database* db, Hook kind) {
    luaL_unref(L, LUA_REGISTRYINDEX, db->hooks[kind]);
    db->hooks[kind] = 0;
}

// The function at `function_index` with the user data after it, or nil or
// nothing to remove the hook.
void set_hook(lua_State* L, Hook kind, int function_index, int progress_steps = 0) {
    Database* db = check_open_database(L, 1);
    if (!lua_isnoneornil(L, function_index)) luaL_checktype(L, function_index, LUA_TFUNCTION);
    const bool set = !lua_isnoneornil(L, function_index) && (kind != kProgressHook || progress_steps > 0);
    const int ref = set ? ref_callback(L, function_index) : 0;
    release(L, db, kind);
    db->hooks[kind] = ref;
    install(db, kind, set, progress_steps);
}

int db_trace(lua_State* L) {
    set_hook(L, kTraceHook, 2);
    return 0;
}

// The handler runs every `n` virtual machine instructions; `n` below 1 removes it.
int db_progress_handler(lua_State* L) {
    set_hook(L, kProgressHook, 3, luaL_optint(L, 2, 0));
    return 0;
}

int db_busy_handler(lua_State* L) {
    set_hook(L, kBusyHook, 2);
    lua_pushinteger(L, SQLITE_OK);
    return 1;
}

// A timeout takes the place of any busy handler.
int db_busy_timeout(lua_State* L) {
    Database* db = check_open_database(L, 1);
    const int milliseconds = luaL_checkint(L, 2);
    release(L, db, kBusyHook);
    lua_pushinteger(L, sqlite3_busy_timeout(db->handle, milliseconds));
    return 1;
}

int db_update_hook(lua_State* L) {
    set_hook(L, kUpdateHook, 2);
    return 0;
}

int db_commit_hook(lua_State* L) {
    set_hook(L, kCommitHook, 2);
    return 0;
}

int db_rollback_hook(lua_State* L) {
    set_hook(L, kRollbackHook, 2);
    return 0;
}

const luaL_Reg kMethods[] = {
    {"trace", db_trace},
    {"progress_handler", db_progress_handler},
    {"busy_handler", db_busy_handler},
    {"busy_timeout", db_busy_timeout},
    {"update_hook", db_update_hook},
    {"commit_hook", db_commit_hook},
    {"rollback_hook", db_rollback_hook},
    {nullptr, nullptr},
};

}  // namespace

void register_hook_methods(lua_State* L) { luaL_register(L, nullptr, kMethods); }

void remove_hooks(lua_State* L, Database* db) {
    for (int kind = 0; kind < kHookCount; ++kind) {
        if (db->hooks[kind] == 0) continue;
        install(db, static_cast<Hook>(kind), false, 0);
        release(L, db, static_cast<Hook>(kind));
    }
}

}  // namespace lsqlite3

