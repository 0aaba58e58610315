#pragma once

#include "engine/deprecated/Array.h"
#include "engine/deprecated/Dictionary.h"

struct lua_State;

// The older reference-counted containers as Lua values. Elements: engine
// objects (user data of classes derived from "cc.Ref"), texts (__String),
// booleans (__Bool), numbers (__Double; __Float and __Integer push as numbers
// too) and nested tables (__Array when element 1 is not nil, else
// __Dictionary). Readers make new autoreleased containers, take an absolute
// stack index and leave the stack as they found it.

// An empty table gives true and leaves `*out` as it was.
bool read_array(lua_State* L, int index, engine::__Array** out, const char* binding = "");
// A table without a string or number key gives true and a null dictionary.
bool read_dictionary(lua_State* L, int index, engine::__Dictionary** out, const char* binding = "");

// Push one table (empty for a null container). An object whose class has a
// Lua type name is pushed as itself and retained once more; objects of other
// classes are left out.
void push_array(lua_State* L, engine::__Array* array);
void push_dictionary(lua_State* L, engine::__Dictionary* dictionary);

// The `count` arguments after the first into a new array: numbers as
// __Integer (truncated toward zero), texts as __String, engine objects as
// themselves. A user datum of a class not derived from "cc.Ref" stops the walk
// with false, keeping what came before. False for a null state or output or a
// count of 0.
bool read_args_as_array(lua_State* L, int count, engine::__Array** out);
