#pragma once

struct lua_State;

// The functions of the module "gl", into the module table on the top of the stack.
void register_gl_functions(lua_State* L);
// The functions of cc.DrawPrimitives, into the module table on the top of the stack.
void register_draw_primitives_functions(lua_State* L);
