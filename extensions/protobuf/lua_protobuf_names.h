#pragma once

// Lua strings of the names of message types and their fields, made once per environment and
// kept in the registry until the environment goes. Decoding into tables then hashes no field
// name per value, and finds a message type from the script's Lua string of its name.
#include <lua.hpp>

#include "extensions/protobuf/pb_schema.h"

// Finds the message type named by the string at `name`. Pushes three values, the last of them
// the type's name table; it is nil, and null is returned, when `env` has no such type.
const PbMessageType* pb_lua_push_names(lua_State* L, const PbEnv* env, int name);

// Pushes the name of the declared field `number` from the name table at `names`.
inline void pb_lua_push_field_name(lua_State* L, int names, int32_t number) { lua_rawgeti(L, names, number); }

// Pushes the name of the message type that the message field `number` refers to. Decoded
// field numbers lie in [0, 2^29), so these keys stay apart from the field names'.
inline void pb_lua_push_type_name(lua_State* L, int names, int32_t number) { lua_rawgeti(L, names, -1 - number); }

// Drops the name tables of `env`: before the environment is freed (its address may be
// reused), and when a registration may have changed its fields.
void pb_lua_forget_names(lua_State* L, const PbEnv* env);
