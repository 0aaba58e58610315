#pragma once

struct lua_State;

// "cc.GLNode", the module "DrawPrimitives" inside "cc" and the global module
// "gl", declared into the table on the top of the stack; returns 1.
int register_gl_bindings(lua_State* L);
// The user type "cc.GLNode" and its const twin.
int register_gl_node_type(lua_State* L);
// The draw-handler functions of "cc.GLNode"; 0 for a null state, else 1.
int register_gl_node_handlers(lua_State* L);
