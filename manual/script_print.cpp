/*
 * Both print functions share one join and differ only in what they do with its text.
 */
#include "manual/script_print.h"

#include <lua.hpp>

#include "engine/base/Log.h"

void join_print_arguments(lua_State* L) {
    const int count = lua_gettop(L);
    luaL_Buffer text;
    // Pushed before the buffer starts, so the function keeps the fixed index count + 1 beneath
    // whatever pieces the buffer puts on the stack.
    lua_getglobal(L, "tostring");
    luaL_buffinit(L, &text);
    for (int i = 1; i <= count; ++i) {
        // The buffer owns the top of the stack except for the one value luaL_addvalue takes.
        if (i > 1) luaL_addchar(&text, '\t');
        lua_pushvalue(L, count + 1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (!lua_tostring(L, -1)) luaL_error(L, "'tostring' must return a string to 'print'");
        luaL_addvalue(&text);
    }
    luaL_pushresult(&text);
    lua_remove(L, count + 1);
}

int script_print(lua_State* L) {
    // The arguments are still converted, so an error raised by a __tostring metamethod reaches the
    // script although the text is dropped.
    join_print_arguments(L);
    return 0;
}

int script_release_print(lua_State* L) {
    join_print_arguments(L);
    engine::log("[LUA-print] %s", lua_tostring(L, -1));
    return 0;
}
