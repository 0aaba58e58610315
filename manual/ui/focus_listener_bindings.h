#pragma once

struct lua_State;

// "create", "registerScriptHandler" and "clone" of "cc.EventListenerFocus"; 0.
int register_focus_listener_extensions(lua_State* L);
