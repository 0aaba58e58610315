#pragma once

struct lua_State;

// The hand-written functions of the extension classes, class by class; 0.
int register_extension_script_extensions(lua_State* L);
