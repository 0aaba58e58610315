#pragma once

#include "engine/base/Value.h"

struct lua_State;

// engine::Value and its containers as Lua values. A Lua table becomes a vector
// when its element 1 is not nil and a map otherwise; numbers become doubles
// (kind 5), strings texts, booleans booleans; other Lua values are skipped.
// Readers take an absolute stack index, fill their output in place (maps are
// assigned into, vectors appended to), never raise or log and leave the stack
// as they found it. Pushers push exactly one value.

// True unless the state or the output is null; a value of no engine form
// leaves the output untouched.
bool read_value(lua_State* L, int index, engine::Value* out, const char* binding = "");
bool read_value_map(lua_State* L, int index, engine::ValueMap* out, const char* binding = "");
// Keys as the integer their text starts with (no leading digits gives 0), so keys may collide.
bool read_value_map_int_key(lua_State* L, int index, engine::ValueMapIntKey* out, const char* binding = "");
bool read_value_vector(lua_State* L, int index, engine::ValueVector* out, const char* binding = "");

// Kinds 0, 1 and 3 (none, byte, unsigned) have no Lua form: push_value pushes
// nil for them, and the container pushes leave them out (vectors stay dense).
void push_value(lua_State* L, const engine::Value& value);
void push_value_map(lua_State* L, const engine::ValueMap& values);
// Int keys become their decimal texts.
void push_value_map_int_key(lua_State* L, const engine::ValueMapIntKey& values);
void push_value_vector(lua_State* L, const engine::ValueVector& values);

// The `count` arguments after the first (stack indices 2 to count + 1) appended
// as values; false for a null state or output or a count of 0.
bool read_args_as_value_vector(lua_State* L, int count, engine::ValueVector* out);
