#pragma once

struct lua_State;

// The skeleton animation classes of module "sp"; 1.
int register_spine_script_module(lua_State* L);
// The hand-written skeleton animation additions, which record LuaSkeletonAnimation as "sp.SkeletonAnimation"; 0.
int register_spine_script_extensions(lua_State* L);
