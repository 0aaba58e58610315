#pragma once

struct lua_State;

// The skeleton animation classes of module "sp"; 1.
int register_spine_script_module(lua_State* L);
// The hand-written functions of "sp.SkeletonAnimation"; records LuaSkeletonAnimation under that name; 0.
int register_spine_script_extensions(lua_State* L);
