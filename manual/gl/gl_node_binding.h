#pragma once

struct lua_State;

// The class "cc.GLNode" with create and setShaderProgram, into the module on
// the top of the stack.
void declare_gl_node_class(lua_State* L);
