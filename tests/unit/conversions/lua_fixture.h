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
// One reader case: a Lua value, the reader's result, and the output after the
// read as the matching pusher shows it.
struct ReadCase {
    const char* source;
    bool ok;
    const char* expected;
};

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

    // Reads each case at an absolute index above another value into a copy of
    // `initial`, checks the result and that the stack is as it was, then pushes
    // the output (one value) to compare its description.
    template <class Out, class Push, std::size_t N>
    void check_reads(bool (*read)(lua_State*, int, Out*, const char*), Push push, const Out& initial,
                     const ReadCase (&cases)[N]) {
        for (const ReadCase& c : cases) {
            lua_settop(L, 0);
            lua_pushstring(L, "below");
            const int index = push_lua(c.source);
            Out out = initial;
            EXPECT_EQ(read(L, index, &out, "binding"), c.ok) << c.source;
            EXPECT_EQ(lua_gettop(L), index) << c.source;
            push(L, out);
            EXPECT_EQ(lua_gettop(L), index + 1) << c.source;
            EXPECT_EQ(pop_described(), c.expected) << c.source;
        }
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
