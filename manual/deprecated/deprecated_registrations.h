#pragma once

#include <lua.hpp>

// The registrations of the deprecated API, each into the module table on the top of the stack.
void register_ccpoint_type(lua_State* L);
void register_ccrect_type(lua_State* L);
void register_ccsize_type(lua_State* L);
void register_ccarray_type(lua_State* L);
void register_ccstring_type(lua_State* L);
// These two declare into the module "cc" themselves and enter both type-name maps.
void register_label_bmfont_type(lua_State* L);
void register_label_ttf_type(lua_State* L);
void register_matrix_functions(lua_State* L);

// Replaces the "cast" of the table "tolua" by the cast that takes old names.
void register_deprecated_tolua_cast(lua_State* L);
