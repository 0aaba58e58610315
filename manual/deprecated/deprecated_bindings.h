#pragma once

struct lua_State;

// The deprecated global classes ("CCPoint", "CCRect", "CCSize", "CCArray",
// "CCString", "LabelBMFont", "LabelTTF") and matrix functions; 0.
int register_deprecated_bindings(lua_State* L);
// The deprecated convenience functions added to existing tables; 0.
int register_deprecated_script_extensions(lua_State* L);
