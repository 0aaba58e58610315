#pragma once

struct lua_State;

// The studio and scene-loader classes, their hand-written functions and
// "ccs.CustomGUIReader"; 1.
int register_studio_script_module(lua_State* L);
// The armature, bone and timeline callbacks and the timeline cache of module "ccs"; 0.
int register_studio_script_extensions(lua_State* L);
// cc.CSLoader's createTimeline and createNode; 0.
int register_csloader_script_extensions(lua_State* L);
// "ccs.CustomGUIReader" (base "cc.Ref"), in both type-name maps; 1.
int register_custom_gui_reader_type(lua_State* L);
