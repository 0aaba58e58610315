#pragma once

struct lua_State;

// The extension classes ("cc.ScrollView", "cc.TableView", ...); 1.
int register_extension_script_module(lua_State* L);
