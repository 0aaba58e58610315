#pragma once

#include <sys/types.h>

#include <lua.hpp>

#include "engine/base/Ref.h"

// The reads of the deprecated API's type-tested functions, after their tests passed.

// The engine object of a user datum; null for nil.
engine::Ref* deprecated_object_at(lua_State* L, int index);
// A number truncated toward zero; -1, no index at all, for one beyond any array.
ssize_t deprecated_index_at(lua_State* L, int index);
// An optional flag: true when absent, false for nil and false.
bool deprecated_flag_at(lua_State* L, int index);
