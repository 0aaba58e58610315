/*
 * Publishes the C functions of the protobuf binding to Lua as one table. A static list pairs each
 * script-visible name with its function, and a single registration call turns the list into table
 * fields. The functions get no shared upvalues, so state such as the environment has to reach them
 * by other means, for instance as a handle argument.
 */
#include "extensions/protobuf/lua_protobuf.h"

#include <lua.hpp>

#include "extensions/protobuf/lua_protobuf_support.h"

int open_protobuf_module(lua_State* L) {
    // Scripts look the functions up by these exact strings, so renaming one breaks its callers.
    // The null pair at the end stops the registration loop and must stay last.
    static const luaL_Reg functions[] = {
        {"_env_new", pb_lua_env_new},
        {"_env_register", pb_lua_env_register},
        {"_env_type", pb_lua_env_type},
        {"_rmessage_new", pb_lua_rmessage_new},
        {"_rmessage_delete", pb_lua_rmessage_delete},
        {"_rmessage_integer", pb_lua_rmessage_integer},
        {"_rmessage_int32", pb_lua_rmessage_int32},
        {"_rmessage_int64", pb_lua_rmessage_int64},
        {"_rmessage_int52", pb_lua_rmessage_int52},
        {"_rmessage_uint52", pb_lua_rmessage_uint52},
        {"_rmessage_real", pb_lua_rmessage_real},
        {"_rmessage_string", pb_lua_rmessage_string},
        {"_rmessage_message", pb_lua_rmessage_message},
        {"_rmessage_size", pb_lua_rmessage_size},
        {"_wmessage_new", pb_lua_wmessage_new},
        {"_wmessage_delete", pb_lua_wmessage_delete},
        {"_wmessage_integer", pb_lua_wmessage_integer},
        {"_wmessage_real", pb_lua_wmessage_real},
        {"_wmessage_string", pb_lua_wmessage_string},
        {"_wmessage_message", pb_lua_wmessage_message},
        {"_wmessage_int32", pb_lua_wmessage_int32},
        {"_wmessage_int64", pb_lua_wmessage_int64},
        {"_wmessage_int52", pb_lua_wmessage_int52},
        {"_wmessage_uint52", pb_lua_wmessage_uint52},
        {"_wmessage_buffer", pb_lua_wmessage_buffer},
        {"_wmessage_buffer_string", pb_lua_wmessage_buffer_string},
        {"_pattern_new", pb_lua_pattern_new},
        {"_pattern_delete", pb_lua_pattern_delete},
        {"_pattern_size", pb_lua_pattern_size},
        {"_pattern_unpack", pb_lua_pattern_unpack},
        {"_pattern_pack", pb_lua_pattern_pack},
        {"_last_error", pb_lua_last_error},
        {"_decode", pb_lua_decode},
        {"_gc", pb_lua_gc},
        {"_add_pattern", pb_lua_add_pattern},
        {"_add_rmessage", pb_lua_add_rmessage},
        {"_env_enum_id", pb_lua_env_enum_id},
        {nullptr, nullptr},
    };
    // Lua treats the dot as a path, so the table becomes field "c" of the global table "protobuf",
    // and it is also recorded in package.loaded under the full name.
    luaL_register(L, "protobuf.c", functions);
    // The one result is the table that luaL_register left on the stack, which require then
    // returns.
    return 1;
}
