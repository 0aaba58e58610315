/*
 * Fixes the rules by which Lua values become C++ integers, floating-point numbers, booleans and
 * strings. Tables of Lua expressions are evaluated one at a time on a bare state, and each value
 * is passed to several readers that must agree with the row and leave the stack as it was. Failed
 * reads must also leave their output unchanged.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include <lua.hpp>

#include "manual/scalar_conversions.h"

namespace {

class ScalarTest : public ::testing::Test {
protected:
    // No libraries are opened, so the expressions can use only literals and operators.
    void SetUp() override { L = luaL_newstate(); }
    void TearDown() override { lua_close(L); }
    lua_State* L;
};

// Pushes one Lua value given as Lua source.
void push_lua(lua_State* L, const char* source) {
    // The returned value stays on top of the stack. A failed ASSERT leaves only this helper, not
    // the calling test.
    std::string chunk = std::string("return ") + source;
    ASSERT_EQ(luaL_dostring(L, chunk.c_str()), 0) << source;
}

TEST_F(ScalarTest, IntegerRules) {
    struct Case {
        const char* value;
        int32_t int32;
        uint32_t uint32;
        uint16_t uint16;
    };
    const int32_t kMin = std::numeric_limits<int32_t>::min();
    // Fractions are cut toward zero and unsigned results wrap: -3.9 becomes -3, which is
    // 4294967293 modulo 2^32 and 65533 modulo 2^16. A value outside int32, or one that is not
    // finite, reads as the int32 minimum.
    const Case cases[] = {
        {"3.9", 3, 3, 3},
        {"-3.9", -3, 4294967293u, 65533},
        {"-1", -1, 4294967295u, 65535},
        {"65536", 65536, 65536, 0},
        {"2147483647", 2147483647, 2147483647u, 65535},
        {"2147483648", kMin, 2147483648u, 0},
        {"-2147483648", kMin, 2147483648u, 0},
        {"4294967296", kMin, 0, 0},
        {"0/0", kMin, 0, 0},
        {"1/0", kMin, 0, 0},
        {"'12'", 12, 12, 12},
    };
    for (const Case& c : cases) {
        lua_settop(L, 0);
        push_lua(L, c.value);
        int i = 0;
        unsigned u = 0;
        uint16_t s = 0;
        long l = 0;
        EXPECT_TRUE(read_int32(L, 1, &i)) << c.value;
        EXPECT_EQ(i, c.int32) << c.value;
        EXPECT_TRUE(read_long(L, 1, &l)) << c.value;
        // The long result is held to the int32 column, even where long has 64 bits.
        EXPECT_EQ(l, c.int32) << c.value;
        EXPECT_TRUE(read_uint32(L, 1, &u)) << c.value;
        EXPECT_EQ(u, c.uint32) << c.value;
        EXPECT_TRUE(read_uint16(L, 1, &s)) << c.value;
        EXPECT_EQ(s, c.uint16) << c.value;
        EXPECT_EQ(lua_gettop(L), 1) << c.value;
    }
    long long big = 0;
    // 2^63 is one more than the largest long long and reads as the smallest.
    push_lua(L, "2^63");
    EXPECT_TRUE(read_long_long(L, -1, &big));
    EXPECT_EQ(big, std::numeric_limits<long long>::min());
}

TEST_F(ScalarTest, TypeTestsRejectAndLeaveTheOutputUntouched) {
    struct Case {
        const char* value;
        bool number, boolean, string;
    };
    // Nil passes as a boolean and as a string but not as a number, and '4' passes as a number
    // because Lua can convert it.
    const Case cases[] = {
        {"nil", false, true, true},       {"true", false, true, false}, {"'abc'", false, false, true},
        {"'4'", true, false, true},       {"{}", false, false, false},  {"5", true, false, true},
    };
    for (const Case& c : cases) {
        lua_settop(L, 0);
        push_lua(L, c.value);
        double d = -9;
        bool b = true;
        std::string s = "untouched";
        EXPECT_EQ(read_number(L, 1, &d), c.number) << c.value;
        if (!c.number) {
            EXPECT_EQ(d, -9) << c.value;
        }
        EXPECT_EQ(read_boolean(L, 1, &b), c.boolean) << c.value;
        EXPECT_EQ(read_std_string(L, 1, &s), c.string) << c.value;
        if (!c.string) {
            EXPECT_EQ(s, "untouched") << c.value;
        }
        EXPECT_EQ(lua_gettop(L), 1) << c.value;
    }
    // The last row left one value on the stack, so index 2 is absent.
    int i = 1;
    EXPECT_FALSE(read_int32(L, 2, &i)) << "beyond the top";
    EXPECT_FALSE(read_int32(nullptr, 1, &i));
    EXPECT_EQ(i, 1);
}

TEST_F(ScalarTest, StringsKeepZeroBytesAndNilIsEmpty) {
    lua_pushlstring(L, "a\0b", 3);
    std::string s;
    ASSERT_TRUE(read_std_string(L, 1, &s));
    // The explicit length is needed, as a plain literal would end at the zero byte.
    EXPECT_EQ(s, std::string("a\0b", 3));
    lua_pushnil(L);
    s = "x";
    ASSERT_TRUE(read_std_string(L, 2, &s));
    EXPECT_EQ(s, "");
    bool b = true;
    ASSERT_TRUE(read_boolean(L, 2, &b));
    EXPECT_FALSE(b);

    // Index 2 is an explicit nil and gives empty text; the fallback serves only the absent index
    // 3, and a null fallback turns into empty text.
    EXPECT_STREQ(read_text_or_empty(L, 2, "fallback"), "");
    EXPECT_STREQ(read_text_or_empty(L, 3, "fallback"), "fallback");
    EXPECT_STREQ(read_text_or_empty(L, 3, nullptr), "");
}

}  // namespace
