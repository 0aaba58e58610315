// SQL functions and aggregates written in Lua, and the context they receive.
// A registration is a Lua user datum anchored in the registry for as long as
// SQLite holds it; its environment keeps the functions and the user data. The
// same datum is the context handed to the functions, valid only during a call.
// An error raised by a function fails the SQL statement with its message.
#include <cmath>
#include <cstddef>

#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {
namespace {

const char kContextType[] = "lsqlite3 context";

// The environment's slots.
enum { kFunctionSlot = 1, kFinalSlot = 2, kUserDataSlot = 3 };

// Per group of an aggregate, in SQLite's aggregate context (zeroed at first use).
struct AggregateState {
    int data_ref;  // registry reference of the aggregate data, 0 when none
    int steps;
};

struct FunctionCall {
    Registration* registration;
    int slot;
    int argc;
    sqlite3_value** argv;
};

// Under lua_cpcall: function(context, arguments...).
int run_function(lua_State* L) {
    FunctionCall* call = static_cast<FunctionCall*>(lua_touserdata(L, 1));
    lua_rawgeti(L, LUA_REGISTRYINDEX, call->registration->ref);
    lua_getfenv(L, 2);
    lua_rawgeti(L, 3, call->slot);
    lua_pushvalue(L, 2);
    luaL_checkstack(L, call->argc, "too many arguments");
    for (int i = 0; i < call->argc; ++i) push_argument(L, call->argv[i]);
    lua_call(L, call->argc + 1, 0);
    return 0;
}

// Only a string error value is read: converting any other could raise here.
void result_error_value(sqlite3_context* context, lua_State* L) {
    if (lua_type(L, -1) == LUA_TSTRING) {
        std::size_t length;
        const char* message = lua_tolstring(L, -1, &length);
        sqlite3_result_error(context, message, static_cast<int>(length));
    } else {
        sqlite3_result_error(context, "error in a Lua function (not a string)", -1);
    }
    lua_pop(L, 1);
}

// Calls nest when the function's SQL calls it again: each restores the
// context of the call around it.
void call_function(sqlite3_context* context, int slot, int argc, sqlite3_value** argv) {
    Registration* registration = static_cast<Registration*>(sqlite3_user_data(context));
    lua_State* L = registration->db->L;
    sqlite3_context* outer = registration->current;
    registration->current = context;
    FunctionCall call = {registration, slot, argc, argv};
    if (!protected_call(L, run_function, &call)) result_error_value(context, L);
    registration->current = outer;
}

void on_function(sqlite3_context* context, int argc, sqlite3_value** argv) {
    call_function(context, kFunctionSlot, argc, argv);
}

void on_step(sqlite3_context* context, int argc, sqlite3_value** argv) {
    AggregateState* state = static_cast<AggregateState*>(sqlite3_aggregate_context(context, sizeof(AggregateState)));
    if (state == nullptr) {
        sqlite3_result_error_nomem(context);
        return;
    }
    ++state->steps;
    call_function(context, kFunctionSlot, argc, argv);
}

// SQLite calls the final step once per group, also when a statement is reset
// or finalized midway; the group's data is released after it.
void on_final(sqlite3_context* context) {
    call_function(context, kFinalSlot, 0, nullptr);
    AggregateState* state = static_cast<AggregateState*>(sqlite3_aggregate_context(context, 0));
    if (state != nullptr) {
        Registration* registration = static_cast<Registration*>(sqlite3_user_data(context));
        luaL_unref(registration->db->L, LUA_REGISTRYINDEX, state->data_ref);
        state->data_ref = 0;
    }
}

Registration* to_registration(lua_State* L) {
    return static_cast<Registration*>(luaL_checkudata(L, 1, kContextType));
}

sqlite3_context* check_context(lua_State* L) {
    sqlite3_context* context = to_registration(L)->current;
    if (context == nullptr) luaL_error(L, "attempt to use a function context outside its call");
    return context;
}

AggregateState* check_aggregate(lua_State* L) {
    sqlite3_context* context = check_context(L);
    if (!to_registration(L)->aggregate) luaL_error(L, "the function is not an aggregate");
    AggregateState* state = static_cast<AggregateState*>(sqlite3_aggregate_context(context, sizeof(AggregateState)));
    if (state == nullptr) luaL_error(L, "not enough memory");
    return state;
}

int ctx_user_data(lua_State* L) {
    check_context(L);
    lua_getfenv(L, 1);
    lua_rawgeti(L, -1, kUserDataSlot);
    return 1;
}

int ctx_get_aggregate_data(lua_State* L) {
    const AggregateState* state = check_aggregate(L);
    if (state->data_ref == 0) {
        lua_pushnil(L);
    } else {
        lua_rawgeti(L, LUA_REGISTRYINDEX, state->data_ref);
    }
    return 1;
}

int ctx_set_aggregate_data(lua_State* L) {
    AggregateState* state = check_aggregate(L);
    lua_settop(L, 2);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    luaL_unref(L, LUA_REGISTRYINDEX, state->data_ref);
    state->data_ref = ref;
    return 0;
}

// The steps of the current group so far.
int ctx_aggregate_count(lua_State* L) {
    lua_pushinteger(L, check_aggregate(L)->steps);
    return 1;
}

// The result by the value's type: integral numbers within 64 bits as integers,
// other numbers as doubles, strings as text, booleans as 1 or 0, nil as NULL.
int ctx_result(lua_State* L) {
    sqlite3_context* context = check_context(L);
    switch (lua_type(L, 2)) {
        case LUA_TNONE:
        case LUA_TNIL:
            sqlite3_result_null(context);
            return 0;
        case LUA_TBOOLEAN:
            sqlite3_result_int(context, lua_toboolean(L, 2));
            return 0;
        case LUA_TNUMBER: {
            const lua_Number value = lua_tonumber(L, 2);
            sqlite3_int64 integer;
            if (to_int64(value, &integer)) {
                sqlite3_result_int64(context, integer);
            } else {
                sqlite3_result_double(context, value);
            }
            return 0;
        }
        case LUA_TSTRING: {
            std::size_t length;
            const char* text = lua_tolstring(L, 2, &length);
            sqlite3_result_text64(context, text, length, SQLITE_TRANSIENT, SQLITE_UTF8);
            return 0;
        }
        default:
            return luaL_error(L, "cannot return a %s value to SQL", luaL_typename(L, 2));
    }
}

int ctx_result_null(lua_State* L) {
    sqlite3_result_null(check_context(L));
    return 0;
}

int ctx_result_double(lua_State* L) {
    sqlite3_context* context = check_context(L);
    sqlite3_result_double(context, luaL_checknumber(L, 2));
    return 0;
}

// The number without its fraction, which must fit 64 bits.
int ctx_result_int(lua_State* L) {
    sqlite3_context* context = check_context(L);
    sqlite3_int64 integer;
    luaL_argcheck(L, to_int64(std::trunc(luaL_checknumber(L, 2)), &integer), 2, "number out of the integer range");
    sqlite3_result_int64(context, integer);
    return 0;
}

int ctx_result_text(lua_State* L) {
    sqlite3_context* context = check_context(L);
    std::size_t length;
    const char* text = luaL_checklstring(L, 2, &length);
    sqlite3_result_text64(context, text, length, SQLITE_TRANSIENT, SQLITE_UTF8);
    return 0;
}

int ctx_result_blob(lua_State* L) {
    sqlite3_context* context = check_context(L);
    std::size_t length;
    const char* bytes = luaL_checklstring(L, 2, &length);
    sqlite3_result_blob64(context, bytes, length, SQLITE_TRANSIENT);
    return 0;
}

int ctx_result_error(lua_State* L) {
    sqlite3_context* context = check_context(L);
    std::size_t length;
    const char* message = luaL_optlstring(L, 2, "", &length);
    sqlite3_result_error(context, message, static_cast<int>(length));
    return 0;
}

int ctx_tostring(lua_State* L) { return push_object_name(L, "sqlite function context"); }

const luaL_Reg kContextMethods[] = {
    {"user_data", ctx_user_data},
    {"get_aggregate_data", ctx_get_aggregate_data},
    {"set_aggregate_data", ctx_set_aggregate_data},
    {"aggregate_count", ctx_aggregate_count},
    {"result", ctx_result},
    {"result_null", ctx_result_null},
    {"result_number", ctx_result_double},
    {"result_double", ctx_result_double},
    {"result_int", ctx_result_int},
    {"result_text", ctx_result_text},
    {"result_blob", ctx_result_blob},
    {"result_error", ctx_result_error},
    {"__tostring", ctx_tostring},
    {nullptr, nullptr},
};

}  // namespace

int push_registration_result(lua_State* L, Database* db, int rc) {
    if (rc == SQLITE_OK) {
        lua_pushboolean(L, 1);
        return 1;
    }
    lua_pushboolean(L, 0);
    lua_pushstring(L, sqlite3_errmsg(db->handle));
    return 2;
}

namespace {

// Registers (or, without a function, removes) name/nargs: true, or false and SQLite's message.
int create(lua_State* L, bool aggregate) {
    Database* db = check_usable_database(L, 1);
    const char* name = luaL_checkstring(L, 2);
    const int nargs = luaL_checkint(L, 3);
    const int last = aggregate ? 6 : 5;  // the user data
    lua_settop(L, last);
    int rc;
    if (lua_isnil(L, 4)) {
        rc = call_sqlite(db, L, [db, name, nargs] {
            return sqlite3_create_function_v2(db->handle, name, nargs, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                              nullptr);
        });
    } else {
        luaL_checktype(L, 4, LUA_TFUNCTION);
        if (aggregate) luaL_checktype(L, 5, LUA_TFUNCTION);
        lua_createtable(L, 3, 0);
        lua_pushvalue(L, 4);
        lua_rawseti(L, -2, kFunctionSlot);
        if (aggregate) {
            lua_pushvalue(L, 5);
            lua_rawseti(L, -2, kFinalSlot);
        }
        lua_pushvalue(L, last);
        lua_rawseti(L, -2, kUserDataSlot);
        Registration* registration = new_registration(L, db, aggregate);
        // SQLite releases the registration when it is replaced, when the
        // database closes, and when registering fails.
        rc = call_sqlite(db, L, [db, name, nargs, registration, aggregate] {
            return sqlite3_create_function_v2(db->handle, name, nargs, SQLITE_UTF8, registration,
                                              aggregate ? nullptr : on_function, aggregate ? on_step : nullptr,
                                              aggregate ? on_final : nullptr, release_registration);
        });
    }
    return push_registration_result(L, db, rc);
}

int db_create_function(lua_State* L) { return create(L, false); }

int db_create_aggregate(lua_State* L) { return create(L, true); }

const luaL_Reg kDatabaseMethods[] = {
    {"create_function", db_create_function},
    {"create_aggregate", db_create_aggregate},
    {nullptr, nullptr},
};

}  // namespace

void register_function_methods(lua_State* L) { luaL_register(L, nullptr, kDatabaseMethods); }

void register_context_type(lua_State* L) {
    register_type(L, kContextType, kContextMethods);
    lua_pop(L, 1);
}

Registration* new_registration(lua_State* L, Database* db, bool aggregate) {
    Registration* registration = static_cast<Registration*>(lua_newuserdata(L, sizeof(Registration)));
    *registration = Registration{db, 0, nullptr, aggregate};
    luaL_getmetatable(L, kContextType);
    lua_setmetatable(L, -2);
    lua_insert(L, -2);
    lua_setfenv(L, -2);
    registration->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    return registration;
}

void release_registration(void* registration) {
    Registration* released = static_cast<Registration*>(registration);
    luaL_unref(released->db->L, LUA_REGISTRYINDEX, released->ref);
}

}  // namespace lsqlite3
