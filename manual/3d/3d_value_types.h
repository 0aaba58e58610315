#pragma once

struct lua_State;

// The classes cc.AABB, cc.OBB and cc.Ray, declared into module "cc" of the
// globals table on the top of the stack, with both type-name entries each; 0.
int register_3d_value_types(lua_State* L);
