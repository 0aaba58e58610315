#pragma once

struct lua_State;

// The hand-written functions of the extension classes, one registration per class.
void register_scroll_view_extensions(lua_State* L);
void register_table_view_extensions(lua_State* L);
