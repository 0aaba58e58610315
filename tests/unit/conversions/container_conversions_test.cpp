/*
 * Checks the conversions between Lua tables and C++ vectors or string maps. Most tests give
 * check_reads a reader, the matching pusher, a starting container and a list of cases, so the
 * expected text shows kept and added elements together after a trip through both functions. The
 * other tests call the functions directly where that text says too little: zero bytes, null
 * arguments, the state of the source table.
 */
#include <map>
#include <string>
#include <vector>

#include "manual/container_conversions.h"
#include "manual/record_conversions.h"
#include "tests/unit/conversions/lua_fixture.h"

namespace {

using ContainerTest = LuaTest;

// Every vector reader starts from one element already there: readers append.
#define NOT_TABLES(expected) {"nil", false, expected}, {"7", false, expected}, {"'abc'", false, expected}

// Elements that are not numbers leave no gap: in the first case 'a' is dropped and 2.7 lands in
// slot 3, right after 9 and 1. Fractions are cut toward zero, and both 1e10 and NaN end as the
// lowest int. A table that answers only through __index counts as empty.
TEST_F(ContainerTest, ScalarVectors) {
    const ReadCase ints[] = {
        {"{1, 'a', 2.7, -2.7, '3'}", true, "{[1]=9,[2]=1,[3]=2,[4]=-2,[5]=3}"},
        {"{1e10, 0/0, {}, true}", true, "{[1]=9,[2]=-2147483648,[3]=-2147483648}"},
        {"{1, nil, 3}", true, "{[1]=9,[2]=1,[3]=3}"},
        {"{x = 1}", true, "{[1]=9}"},
        {"setmetatable({}, {__index = function(t, i) return i * 10 end})", true, "{[1]=9}"},
        NOT_TABLES("{[1]=9}"),
    };
    check_reads(read_int_vector, push_int_vector, std::vector<int>{9}, ints);

    const ReadCase floats[] = {
        {"{1.5, '2.25', 'x', false}", true, "{[1]=9,[2]=1.5,[3]=2.25}"},
        NOT_TABLES("{[1]=9}"),
    };
    check_reads(read_float_vector, push_float_vector, std::vector<float>{9}, floats);

    // Values out of range wrap here instead: 65537 - 65536 = 1 and -1 + 65536 = 65535.
    const ReadCase ushorts[] = {
        {"{300, 65537, -1, 1.9}", true, "{[1]=9,[2]=300,[3]=1,[4]=65535,[5]=1}"},
        NOT_TABLES("{[1]=9}"),
    };
    check_reads(read_ushort_vector, push_ushort_vector, std::vector<unsigned short>{9}, ushorts);

    const ReadCase strings[] = {
        {"{'a', 5, {}, 'b\\0c'}", true, "{[1]='z',[2]='a',[3]='5',[4]='b'}"},
        {"{}", true, "{[1]='z'}"},
        NOT_TABLES("{[1]='z'}"),
    };
    // describe prints zero bytes and the next test shows that the reader keeps them, so the cut to
    // 'b' happens in the push.
    check_reads(read_string_vector, push_string_vector, std::vector<std::string>{"z"}, strings);
}

TEST_F(ContainerTest, StringVectorKeepsZeroBytes) {
    const int index = push_lua("{'b\\0c'}");
    std::vector<std::string> texts;
    ASSERT_TRUE(read_string_vector(L, index, &texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], std::string("b\0c", 3));
}

TEST_F(ContainerTest, RecordVectors) {
    const ReadCase vec3s[] = {
        {"{{x = 1}, 7, {y = 2}}", true, "{[1]={x=9,y=9,z=9},[2]={x=1,y=0,z=0},[3]={x=0,y=2,z=0}}"},
        NOT_TABLES("{[1]={x=9,y=9,z=9}}"),
    };
    check_reads(read_vec3_vector, push_vec3_vector, std::vector<engine::Vec3>{engine::Vec3(9, 9, 9)}, vec3s);

    // check_reads hands the pusher a whole container, while push_vec2_array wants a pointer and a
    // count.
    const auto push_vec2s = [](lua_State* S, const std::vector<engine::Vec2>& points) {
        push_vec2_array(S, points.data(), static_cast<int>(points.size()));
    };
    const ReadCase vec2s[] = {
        {"{{x = 1, y = 2}, 'p', {}}", true, "{[1]={x=1,y=2},[2]={x=0,y=0}}"},
        NOT_TABLES("{}"),
    };
    check_reads(read_vec2_vector, push_vec2s, std::vector<engine::Vec2>{}, vec2s);
}

TEST_F(ContainerTest, NullOutputOrIndexAboveTheTopGivesFalse) {
    push_lua("{1}");
    std::vector<int> ints;
    EXPECT_FALSE(read_int_vector(L, 2, &ints));
    EXPECT_FALSE(read_int_vector(L, 1, nullptr));
    EXPECT_FALSE(read_int_vector(nullptr, 1, &ints));
    std::map<std::string, std::string> map;
    EXPECT_FALSE(read_string_map(L, 2, &map));
    EXPECT_TRUE(ints.empty());
    push_int_vector(nullptr, ints);
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(ContainerTest, StringMap) {
    const ReadCase cases[] = {
        {"{a = 'x', b = 2, c = {}, [true] = 'y'}", true, "{a='x',b='2',old='kept'}"},
        {"{[1] = 'one', [2.5] = 'half', old = 'new'}", true, "{1='one',2.5='half',old='new'}"},
        NOT_TABLES("{old='kept'}"),
    };
    // Number keys become text, which describe shows without brackets, and a key already in the map
    // gets the new value.
    check_reads(read_string_map, push_string_map, std::map<std::string, std::string>{{"old", "kept"}}, cases);
}

TEST_F(ContainerTest, StringMapLeavesNumberKeysOfTheTableAsTheyWere) {
    const int index = push_lua("{[10] = 'x', [20] = 'y', [30] = 'z'}");
    std::map<std::string, std::string> map;
    ASSERT_TRUE(read_string_map(L, index, &map));
    EXPECT_EQ(map.size(), 3u);
    // lua_tolstring turns a number key into a string in place, which confuses lua_next, so a
    // reader has to convert a copy. The brackets show that the keys are still numbers.
    EXPECT_EQ(describe(index), "{[10]='x',[20]='y',[30]='z'}");
}

TEST_F(ContainerTest, VectorPushesAreDenseArrays) {
    push_string_vector(L, {"a", "", "c"});
    EXPECT_EQ(pop_described(), "{[1]='a',[2]='',[3]='c'}");
    push_float_vector(L, {});
    EXPECT_EQ(pop_described(), "{}");
    push_vec3_vector(L, {engine::Vec3(1, 2, 3)});
    EXPECT_EQ(pop_described(), "{[1]={x=1,y=2,z=3}}");
    EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace
