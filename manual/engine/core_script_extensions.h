#pragma once

struct lua_State;

// The hand-written additions to the classes of module "cc"; 0.
int register_core_script_extensions(lua_State* L);
// The module "utils" inside "cc"; 0.
int register_utils_module(lua_State* L);
// The global math functions ("mat4_getInversed" ... "cc_mathutils_random"); 0.
int register_math_functions(lua_State* L);
