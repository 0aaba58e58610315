/*
 * Checks the two routines that register openers for bundled Lua modules in package.preload. They
 * are run on fresh Lua states, and the tests look at the stack they leave and at the table they
 * fill.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "extensions/lua/preload.h"

namespace {

using Routine = void (*)(lua_State*);
const Routine kRoutines[] = {preload_socket_modules, preload_extension_modules};

std::map<std::string, lua_CFunction> preload_openers(lua_State* L) {
    std::map<std::string, lua_CFunction> openers;
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    // Popping just the value leaves the key on top, which lua_next needs to find the next entry.
    // The final pop removes `preload` and `package`.
    for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1)) {
        openers[lua_tostring(L, -2)] = lua_tocfunction(L, -1);
    }
    lua_pop(L, 2);
    return openers;
}

TEST(Preload, RoutinesLeaveTheStackAsFound) {
    // Without the standard libraries there is no package table to fill, and the stack must still
    // come back unchanged.
    for (const bool with_libraries : {true, false}) {
        for (Routine routine : kRoutines) {
            lua_State* L = luaL_newstate();
            if (with_libraries) luaL_openlibs(L);
            lua_pushliteral(L, "below");
            lua_pushnil(L);
            routine(L);
            EXPECT_EQ(lua_gettop(L), 2);
            EXPECT_STREQ(lua_tostring(L, 1), "below");
            EXPECT_TRUE(lua_isnil(L, 2));
            lua_close(L);
        }
    }
}

TEST(Preload, ASecondRunSetsTheSameOpeners) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    for (Routine routine : kRoutines) routine(L);
    const std::map<std::string, lua_CFunction> first = preload_openers(L);
    for (Routine routine : kRoutines) routine(L);
    EXPECT_EQ(preload_openers(L), first);
    // The count covers both routines together, so adding or removing a module means changing it.
    EXPECT_EQ(first.size(), 16u);
    for (const auto& entry : first) EXPECT_NE(entry.second, nullptr) << entry.first;
    lua_close(L);
}

}  // namespace
