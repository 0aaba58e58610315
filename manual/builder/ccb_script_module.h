#pragma once

struct lua_State;

// The builder classes ("cc.CCBReader", "cc.CCBAnimationManager", "cc.CCBProxy"); 1.
int register_ccb_script_module(lua_State* L);
// The hand-written builder additions in order: the class "cc.CCBProxy",
// cc.CCBReader's load, cc.CCBAnimationManager's call-func setter; 0.
int register_ccb_script_extensions(lua_State* L);

// The three parts of register_ccb_script_extensions; each gives 0.
int register_ccb_proxy_class(lua_State* L);
int register_ccb_reader_extensions(lua_State* L);
int register_ccb_animation_manager_extensions(lua_State* L);
