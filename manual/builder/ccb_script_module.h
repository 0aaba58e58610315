#pragma once

struct lua_State;

// The builder classes ("cc.CCBReader", "cc.CCBAnimationManager", "cc.CCBProxy"); 1.
int register_ccb_script_module(lua_State* L);
// The hand-written builder additions, first the class "cc.CCBProxy"; 0.
int register_ccb_script_extensions(lua_State* L);
