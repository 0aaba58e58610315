/*
 * Checks the conversions between Lua values and the engine's Value, its two map types and its
 * vector. For reading, check_values runs a table of Lua sources through one reader and compares
 * text built by show, show_map and show_vector, which call each other for nested content. That
 * text starts with the numeric kind, so 5:3 and 7:'3' stay distinct. For pushing, the fixture
 * describes the Lua value left on the stack, and the round trips compare Values directly.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "manual/value_conversions.h"
#include "tests/unit/conversions/lua_fixture.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;

// A value as kind:content, containers as kind[...] and kind{key=..., sorted}.
std::string show(const Value& value);

// Sorting makes the text independent of the map's iteration order. Entries sort as text, so
// integer key 10 comes before 7. The caller passes the kind because a bare map does not carry one.
template <class Map>
std::string show_map(const Map& map, int kind) {
    std::vector<std::string> entries;
    for (const auto& entry : map) {
        std::string key;
        // The branch has to be chosen at compile time, since std::to_string has no overload for
        // the string keys of a ValueMap.
        if constexpr (std::is_same_v<Map, ValueMap>)
            key = entry.first;
        else
            key = std::to_string(entry.first);
        entries.push_back(key + "=" + show(entry.second));
    }
    std::sort(entries.begin(), entries.end());
    std::string text = std::to_string(kind) + "{";
    for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
    return text + "}";
}

std::string show_vector(const ValueVector& values) {
    std::string text = "8[";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + show(values[i]);
    return text + "]";
}

// Strings are quoted and an empty value is a bare 0; the remaining scalars print through asString
// behind their kind, so Value(42) gives 2:42.
std::string show(const Value& value) {
    const int kind = static_cast<int>(value.getType());
    switch (value.getType()) {
        case Value::Type::STRING:
            return "7:'" + value.asString() + "'";
        case Value::Type::VECTOR:
            return show_vector(value.asValueVector());
        case Value::Type::MAP:
            return show_map(value.asValueMap(), kind);
        case Value::Type::INT_KEY_MAP:
            return show_map(value.asIntKeyMap(), kind);
        case Value::Type::NONE:
            return "0";
        default:
            return std::to_string(kind) + ":" + value.asString();
    }
}

class ValueTest : public LuaTest {
protected:
    // Reads each case into a copy of `initial` and compares show() of the result.
    template <class Out, class Show, std::size_t N>
    void check_values(bool (*read)(lua_State*, int, Out*, const char*), Show shown, const Out& initial,
                      const ReadCase (&cases)[N]) {
        for (const ReadCase& c : cases) {
            lua_settop(L, 0);
            // Occupies slot 1, so a reader that ignored its index argument would meet a boolean
            // instead of the case.
            lua_pushboolean(L, 1);
            const int index = push_lua(c.source);
            // A fresh copy keeps cases independent, and its preset content reveals whether a
            // reader replaces, merges, appends or leaves the output untouched.
            Out out = initial;
            EXPECT_EQ(read(L, index, &out, "binding"), c.ok) << c.source;
            EXPECT_EQ(lua_gettop(L), index) << c.source;
            EXPECT_EQ(shown(out), c.expected) << c.source;
        }
    }
};

// A table that contains itself. Readers are expected to drop the back reference and keep x;
// following it would never end.
const char* const kSelfCycle = "(function() local t = {x = 1}; t.self = t; return t end)()";

TEST_F(ValueTest, ReadValue) {
    // A table with something in slot 1 becomes a vector, any other a map: '{nil, 2}' gives key 2
    // and '{}' an empty map. Functions and nil still return true but leave the initial 42, and a
    // function inside a list is left out. With the __index case, slot 1 answered by the metamethod
    // is enough for the vector form, yet no element is read.
    const ReadCase cases[] = {
        {"{1, 2, 3}", true, "8[5:1,5:2,5:3]"},
        {"{a = 1}", true, "9{a=5:1}"},
        {"{}", true, "9{}"},
        {"{nil, 2}", true, "9{2=5:2}"},
        {"3", true, "5:3"},
        {"'3'", true, "7:'3'"},
        {"true", true, "6:true"},
        {"function() end", true, "2:42"},
        {"nil", true, "2:42"},
        {"{a = {b = {1, 2}}}", true, "9{a=9{b=8[5:1,5:2]}}"},
        {"{1, {x = false}, 'y', print}", true, "8[5:1,9{x=6:false},7:'y']"},
        {"setmetatable({}, {__index = function(t, k) if k == 1 then return 'one' end end})", true, "8[]"},
        {kSelfCycle, true, "9{x=5:1}"},
    };
    check_values(read_value, show, Value(42), cases);
    EXPECT_FALSE(read_value(L, 1, nullptr));
    EXPECT_FALSE(read_value(nullptr, 1, nullptr));
}

TEST_F(ValueTest, ReadValueMapAssignsIntoTheMap) {
    // Entries are merged, so old stays unless the table names it. Number keys turn into text, 2
    // into '2' and 1.5 into '1.5'; a boolean key is skipped, as are function and thread values.
    const ReadCase cases[] = {
        {"{x = 1, [2] = 'b', [true] = 0}", true, "9{2=7:'b',old=5:1,x=5:1}"},
        {"{old = 'new', [1.5] = true}", true, "9{1.5=6:true,old=7:'new'}"},
        {"{f = print, t = coroutine.create(function() end)}", true, "9{old=5:1}"},
        {"{a = {{}, {k = 'v'}}}", true, "9{a=8[9{},9{k=7:'v'}],old=5:1}"},
        {kSelfCycle, true, "9{old=5:1,x=5:1}"},
        {"5", false, "9{old=5:1}"},
        {"nil", false, "9{old=5:1}"},
    };
    const auto shown = [](const ValueMap& map) { return show_map(map, 9); };
    check_values(read_value_map, shown, ValueMap{{"old", Value(1.0)}}, cases);
}

TEST_F(ValueTest, ReadValueMapLeavesTheTableAsItWas) {
    // Converting a number key to a string in place on the stack would confuse lua_next, so the
    // reader must convert a copy. Number keys that are all found, in a table that stays the same,
    // show that it does.
    const int index = push_lua("{[10] = 1, [20] = 2, [30] = 3, [40] = 4}");
    ValueMap map;
    ASSERT_TRUE(read_value_map(L, index, &map));
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(describe(index), "{[10]=1,[20]=2,[30]=3,[40]=4}");
}

TEST_F(ValueTest, ReadValueMapIntKey) {
    // Keys pass through a conversion to int: '10' gives 10, 7.5 is cut to 7, and text without
    // digits such as 'abc' gives 0.
    const ReadCase cases[] = {
        {"{['10'] = 'x', ['7'] = true}", true, "10{10=7:'x',7=6:true}"},
        {"{[7.5] = 1, ['-3'] = 2, ['3'] = {1}}", true, "10{-3=5:2,3=8[5:1],7=5:1}"},
        {"{['abc'] = 1}", true, "10{0=5:1}"},
        {"'x'", false, "10{}"},
    };
    const auto shown = [](const ValueMapIntKey& map) { return show_map(map, 10); };
    check_values(read_value_map_int_key, shown, ValueMapIntKey{}, cases);

    // Both keys convert to 7 and share one entry. Which value remains depends on Lua's traversal
    // order, so only the key is checked.
    const int index = push_lua("{['07'] = 1, ['7'] = 2}");
    ValueMapIntKey map;
    ASSERT_TRUE(read_value_map_int_key(L, index, &map));
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.count(7), 1u);
}

TEST_F(ValueTest, ReadValueVectorAppends) {
    // The initial 42 stays in front. Holes and functions are skipped without a placeholder, so
    // '{1, nil, 3}' adds two values, and named keys add none.
    const ReadCase cases[] = {
        {"{1, nil, 3}", true, "8[2:42,5:1,5:3]"},
        {"{print, 'a', {}}", true, "8[2:42,7:'a',9{}]"},
        {"{x = 1}", true, "8[2:42]"},
        {"true", false, "8[2:42]"},
    };
    check_values(read_value_vector, show_vector, ValueVector{Value(42)}, cases);
}

TEST_F(ValueTest, ArgumentsAsValueVector) {
    lua_pushstring(L, "self");
    lua_pushnumber(L, 1);
    lua_pushstring(L, "a");
    push_lua("{2}");
    lua_pushcfunction(L, [](lua_State*) { return 0; });
    ValueVector values;
    // The count includes slot 1, which is passed over as the receiver: 4 reads slots 2 to 4, and
    // the function in slot 5 lies outside.
    EXPECT_TRUE(read_args_as_value_vector(L, 4, &values));
    EXPECT_EQ(show_vector(values), "8[5:1,7:'a',8[5:2]]");
    EXPECT_EQ(lua_gettop(L), 5);

    ValueVector none;
    EXPECT_FALSE(read_args_as_value_vector(L, 0, &none));
    EXPECT_FALSE(read_args_as_value_vector(L, 3, nullptr));
    EXPECT_FALSE(read_args_as_value_vector(nullptr, 3, &none));
    // A count beyond the stack reads only what is there.
    EXPECT_TRUE(read_args_as_value_vector(L, 40, &none));
    // Slots 2 to 5 are within reach now, but the function in slot 5 has no Value form, which
    // leaves three.
    EXPECT_EQ(none.size(), 3u);
}

TEST_F(ValueTest, PushesLeaveOutKindsWithoutALuaForm) {
    // The unsigned, empty and byte values are left out and the list closes up, so "x" moves from
    // fifth place to index 2.
    push_value_vector(L, ValueVector{Value(1), Value(1u), Value(), Value(static_cast<unsigned char>(2)), Value("x")});
    EXPECT_EQ(pop_described(), "{[1]=1,[2]='x'}");

    push_value_map(L, ValueMap{{"n", Value()}, {"u", Value(3u)}, {"f", Value(1.5f)}, {"b", Value(false)}});
    EXPECT_EQ(pop_described(), "{b=false,f=1.5}");

    // The description puts number keys in brackets, so -5 and 7 without them mean that integer
    // keys are pushed as strings.
    push_value_map_int_key(L, ValueMapIntKey{{-5, Value("x")}, {7, Value(ValueVector{Value(2.5)})}});
    EXPECT_EQ(pop_described(), "{-5='x',7={[1]=2.5}}");

    // On its own, such a value must still push a nil, so that callers can count on exactly one new
    // stack slot.
    for (const Value& empty : {Value(), Value(3u), Value(static_cast<unsigned char>(1))}) {
        push_value(L, empty);
        EXPECT_EQ(lua_gettop(L), 1);
        EXPECT_EQ(pop_described(), "nil");
    }
}

TEST_F(ValueTest, PushValueByKind) {
    struct Case {
        Value value;
        const char* expected;
    };
    // The string with a zero byte needs its length spelled out to hold three bytes; its expected
    // text ends before that byte.
    const Case cases[] = {
        {Value(7), "7"},
        {Value(0.5f), "0.5"},
        {Value(2.25), "2.25"},
        {Value(true), "true"},
        {Value(std::string("a\0b", 3)), "'a'"},
        {Value(ValueVector{Value(ValueMap{{"a", Value(1)}})}), "{[1]={a=1}}"},
        {Value(ValueMap{{"k", Value(ValueVector{})}}), "{k={}}"},
        {Value(ValueMapIntKey{{3, Value(true)}}), "{3=true}"},
    };
    for (const Case& c : cases) {
        push_value(L, c.value);
        EXPECT_EQ(lua_gettop(L), 1) << c.expected;
        // Only int-keyed maps are constrained here, as they must arrive as tables; for other kinds
        // both sides are false.
        EXPECT_EQ(lua_type(L, 1) == LUA_TTABLE && c.value.getType() == Value::Type::INT_KEY_MAP,
                  c.value.getType() == Value::Type::INT_KEY_MAP);
        EXPECT_EQ(pop_described(), c.expected);
    }
    push_value(nullptr, Value(1));
}

TEST_F(ValueTest, DeeplyNestedValuesPushAndReadWhole) {
    // Lua promises C code only 20 free stack slots, so recursion that holds slots at each of 300
    // levels has to grow the stack.
    const int depth = 300;
    Value nested(1.0);
    for (int i = 0; i < depth; ++i) nested = Value(ValueVector{nested});
    push_value(L, nested);
    ASSERT_EQ(lua_gettop(L), 1);
    Value back;
    ASSERT_TRUE(read_value(L, 1, &back));
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_TRUE(back == nested);
}

TEST_F(ValueTest, MapRoundTrips) {
    // Numbers are written as doubles because Lua numbers read back as that kind; an int would
    // return as a different kind.
    const ValueMap map{{"name", Value("hero")},
                       {"speed", Value(2.5)},
                       {"alive", Value(true)},
                       {"path", Value(ValueVector{Value(1.0), Value(ValueMap{{"x", Value(3.0)}})})}};
    push_value_map(L, map);
    ValueMap back;
    ASSERT_TRUE(read_value_map(L, 1, &back));
    EXPECT_TRUE(back == map);
}

}  // namespace
