#pragma once

struct lua_State;

// The listener setters of the widget classes, the margin accessors and the
// edit box's handler functions; 0.
int register_ui_script_extensions(lua_State* L);
