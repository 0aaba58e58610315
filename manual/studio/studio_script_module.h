#pragma once

struct lua_State;

// The studio and scene-loader classes and "ccs.CustomGUIReader"; 1.
int register_studio_script_module(lua_State* L);
// "ccs.CustomGUIReader" (base "cc.Ref"), in both type-name maps; 1.
int register_custom_gui_reader_type(lua_State* L);
