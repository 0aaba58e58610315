#pragma once

// Shared pieces of the Lua module "protobuf.c". Lua errors longjmp over these functions:
// nothing here owns memory that an error could leak, other than Lua's own.
#include <cstdint>

#include <lua.hpp>

#include "extensions/protobuf/pb_value.h"

// A handle argument that must be a user data (a null light user data counts as missing).
// Inline: every call of the module takes one.
inline void* pb_lua_check_handle(lua_State* L, int index) {
    void* handle = lua_touserdata(L, index);
    if (!handle) luaL_error(L, "userdata %d is nil", index);
    return handle;
}

// luaL_checkstring and luaL_checkinteger, with the common case in line: the write functions
// take a key and a value per field.
inline const char* pb_lua_check_key(lua_State* L, int index) {
    const char* key = lua_tolstring(L, index, nullptr);
    return key ? key : luaL_checkstring(L, index);
}
inline lua_Integer pb_lua_check_integer(lua_State* L, int index) {
    const lua_Integer value = lua_tointeger(L, index);
    return value != 0 ? value : luaL_checkinteger(L, index);
}

// Bytes given as a string at `index`, or as (user data at index, length at index + 1).
// False when they are neither or cannot be used.
bool pb_lua_to_bytes(lua_State* L, int index, bool userdata_required, PbSlice* bytes);

// Keeps `anchored` alive as long as the table at `holder` lives.
void pb_lua_anchor(lua_State* L, int holder, int anchored);

// The module's 32-bit integers: low 32 bits of a Lua integer.
inline int32_t pb_lua_to_int32(lua_Integer value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}
// Saturating conversions of Lua numbers (NaN gives 0).
int64_t pb_lua_to_int64(double value);
uint64_t pb_lua_to_uint64(double value);

void pb_lua_push_int64_bytes(lua_State* L, uint64_t value);
uint64_t pb_lua_int64_from_bytes(const char* bytes);
inline void pb_lua_push_int32_handle(lua_State* L, uint32_t value) {
    lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<uintptr_t>(value)));
}
inline uint32_t pb_lua_int32_of_handle(const void* p) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

// The module's functions, registered in the order of lua_protobuf.cpp.
int pb_lua_env_new(lua_State* L);
int pb_lua_env_register(lua_State* L);
int pb_lua_env_type(lua_State* L);
int pb_lua_env_enum_id(lua_State* L);
int pb_lua_last_error(lua_State* L);
int pb_lua_gc(lua_State* L);
int pb_lua_add_pattern(lua_State* L);
int pb_lua_add_rmessage(lua_State* L);
int pb_lua_decode(lua_State* L);
int pb_lua_rmessage_new(lua_State* L);
int pb_lua_rmessage_delete(lua_State* L);
int pb_lua_rmessage_integer(lua_State* L);
int pb_lua_rmessage_int32(lua_State* L);
int pb_lua_rmessage_int64(lua_State* L);
int pb_lua_rmessage_int52(lua_State* L);
int pb_lua_rmessage_uint52(lua_State* L);
int pb_lua_rmessage_real(lua_State* L);
int pb_lua_rmessage_string(lua_State* L);
int pb_lua_rmessage_message(lua_State* L);
int pb_lua_rmessage_size(lua_State* L);
int pb_lua_wmessage_new(lua_State* L);
int pb_lua_wmessage_delete(lua_State* L);
int pb_lua_wmessage_integer(lua_State* L);
int pb_lua_wmessage_real(lua_State* L);
int pb_lua_wmessage_string(lua_State* L);
int pb_lua_wmessage_message(lua_State* L);
int pb_lua_wmessage_int32(lua_State* L);
int pb_lua_wmessage_int64(lua_State* L);
int pb_lua_wmessage_int52(lua_State* L);
int pb_lua_wmessage_uint52(lua_State* L);
int pb_lua_wmessage_buffer(lua_State* L);
int pb_lua_wmessage_buffer_string(lua_State* L);
int pb_lua_pattern_new(lua_State* L);
int pb_lua_pattern_delete(lua_State* L);
int pb_lua_pattern_size(lua_State* L);
int pb_lua_pattern_unpack(lua_State* L);
int pb_lua_pattern_pack(lua_State* L);
