#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include "engine/base/Ref.h"
#include "manual/lua_type_names.h"
#include "manual/tolua_fix.h"

// A small class tree declared the way the bindings declare engine classes:
// cc.Ref <- cc.Node <- cc.Sprite, an undeclared cc.GLNode, and a plain value class.
struct TestNode : engine::Ref {};
struct TestSprite : TestNode {};
struct TestGLNode : TestNode {};
struct TestBox {
    float size = 0;
};

// A state with the tables of the reference registry and that class tree declared.
inline lua_State* open_registry_state() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    toluafix_open_tables(L);
    toluafix_open(L);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    declare_lua_class(L, "Ref", "cc.Ref", "", typeid(engine::Ref).name(), true);
    declare_lua_class(L, "Node", "cc.Node", "cc.Ref", typeid(TestNode).name(), true);
    declare_lua_class(L, "Sprite", "cc.Sprite", "cc.Node", typeid(TestSprite).name(), true);
    declare_lua_class(L, "GLNode", "cc.GLNode", "cc.Node", typeid(TestGLNode).name(), false);
    declare_lua_class(L, "AABB", "cc.AABB", "", typeid(TestBox).name(), true);
    tolua_endmodule(L);
    tolua_endmodule(L);
    lua_settop(L, 0);
    return L;
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { L = open_registry_state(); }
    void TearDown() override { lua_close(L); }

    // Number of entries in a registry table.
    int registry_count(const char* name) {
        lua_getfield(L, LUA_REGISTRYINDEX, name);
        int n = 0;
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            ++n;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return n;
    }

    std::string metatable_name(int index) {
        if (!lua_getmetatable(L, index)) return "";
        lua_rawget(L, LUA_REGISTRYINDEX);  // tolua++ maps each metatable back to its type name
        std::string name = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return name;
    }

    lua_State* L = nullptr;
};
