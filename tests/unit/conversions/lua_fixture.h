#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <lua.hpp>

// A bare Lua state, values written as Lua source, and a canonical text of a
// Lua value so that tables can be compared whole: keys sorted, numbers with
// %.14g, strings quoted ('x'), array keys in brackets ([1]).
class LuaTest : public ::testing::Test {
protected:
    void SetUp() override {
        L = luaL_newstate();
        luaL_openlibs(L);
    }
    void TearDown() override { lua_close(L); }

    // Pushes the value of one Lua expression; returns its absolute index.
    int push_lua(const std::string& source) {
        const std::string chunk = "return " + source;
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            ADD_FAILURE() << source << ": " << lua_tostring(L, -1);
        }
        return lua_gettop(L);
    }

    std::string describe(int index) {
        if (index < 0) index = lua_gettop(L) + index + 1;
        switch (lua_type(L, index)) {
            case LUA_TNIL:
                return "nil";
            case LUA_TBOOLEAN:
                return lua_toboolean(L, index) ? "true" : "false";
            case LUA_TNUMBER: {
                char text[32];
                std::snprintf(text, sizeof text, "%.14g", lua_tonumber(L, index));
                return text;
            }
            case LUA_TSTRING: {
                std::size_t length = 0;
                const char* bytes = lua_tolstring(L, index, &length);
                return "'" + std::string(bytes, length) + "'";
            }
            case LUA_TTABLE:
                return describe_table(index);
            default:
                return lua_typename(L, lua_type(L, index));
        }
    }

    // Describes and pops the top value.
    std::string pop_described() {
        std::string text = describe(-1);
        lua_pop(L, 1);
        return text;
    }

    lua_State* L = nullptr;

private:
    std::string describe_table(int index) {
        std::vector<std::pair<std::string, std::string>> entries;
        lua_pushnil(L);
        while (lua_next(L, index)) {
            std::string key;
            if (lua_type(L, -2) == LUA_TSTRING)
                key = lua_tostring(L, -2);
            else
                key = "[" + describe(lua_gettop(L) - 1) + "]";
            entries.emplace_back(key, describe(lua_gettop(L)));
            lua_pop(L, 1);
        }
        // Array keys in numeric order, then the named keys.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            const bool aNum = a.first[0] == '[', bNum = b.first[0] == '[';
            if (aNum != bNum) return aNum;
            if (aNum && a.first.size() != b.first.size()) return a.first.size() < b.first.size();
            return a.first < b.first;
        });
        std::string text = "{";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i) text += ",";
            text += entries[i].first + "=" + entries[i].second;
        }
        return text + "}";
    }
};
