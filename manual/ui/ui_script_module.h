#pragma once

struct lua_State;

// The widget classes of module "ccui"; 1.
int register_ui_script_module(lua_State* L);
