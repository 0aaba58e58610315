#pragma once

struct lua_State;

// The hand-written additions to "ccexp.TMXLayer"; 0.
int register_experimental_script_extensions(lua_State* L);
