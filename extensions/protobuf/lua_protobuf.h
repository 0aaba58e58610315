#pragma once

struct lua_State;

// Registers the module "protobuf.c" and leaves its table on the top of the stack.
int open_protobuf_module(lua_State* L);
