/*
 * Checks that LuaValue behaves as a plain value: its defaults, the retains it takes on objects,
 * and its copies and assignments. A new object starts with a count of 1 that belongs to the test,
 * and each live value holding it adds one. The expected counts are therefore 1 plus the number of
 * such values.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "manual/lua_value.h"

namespace {

using engine::LuaValue;
using engine::LuaValueList;
using engine::LuaValueTable;

struct Counted : engine::Ref {};

TEST(LuaValueTest, DefaultAndScalarMakers) {
    LuaValue none;
    EXPECT_EQ(none.getKind(), LuaValue::Int);
    EXPECT_EQ(none.getInt(), 0);
    // The cast picks the overload for C strings, where a null pointer gives an empty text.
    EXPECT_EQ(LuaValue::fromString(static_cast<const char*>(nullptr)).getString(), "");
    EXPECT_TRUE(LuaValue::fromBoolean(true).getBoolean());
    EXPECT_EQ(LuaValue::fromFloat(1.5f).getFloat(), 1.5f);
    EXPECT_EQ(LuaValue::fromInt(-7).getInt(), -7);
}

TEST(LuaValueTest, ObjectValuesGiveBackEveryRetain) {
    auto* object = new Counted;
    {
        LuaValue value = LuaValue::fromObject(object, "cc.Node");
        LuaValue copy = value;
        LuaValue another(copy);
        // One count for the test and one each for `value`, `copy` and `another`.
        EXPECT_EQ(object->getReferenceCount(), 4u);
        EXPECT_EQ(another.getObjectLuaType(), "cc.Node");
        EXPECT_EQ(another.getObject(), object);
    }
    EXPECT_EQ(object->getReferenceCount(), 1u);

    LuaValue value = LuaValue::fromObject(object, std::string("cc.Sprite"));
    value = LuaValue::fromString("text");  // gives the object back before taking the text
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_EQ(value.getString(), "text");
    object->release();
}

TEST(LuaValueTest, CopiesOfContainersShareNothing) {
    LuaValueList list;
    for (int i = 0; i < 4; ++i) list.push_back(LuaValue::fromInt(i));
    LuaValueTable inner;
    inner["list"] = LuaValue::fromList(list);
    LuaValueTable outer;
    outer["inner"] = LuaValue::fromTable(inner);
    outer["name"] = LuaValue::fromString("spine");

    // The source is overwritten and then deleted, so a copy that shared any nested container with
    // it would read freed memory below.
    auto* source = new LuaValue(LuaValue::fromTable(outer));
    LuaValue copy(*source);
    *source = LuaValue::fromInt(1);
    delete source;

    const LuaValueList& copied = copy.getTable().at("inner").getTable().at("list").getList();
    ASSERT_EQ(copied.size(), 4u);
    int expected = 0;
    for (const LuaValue& v : copied) EXPECT_EQ(v.getInt(), expected++);
    EXPECT_EQ(copy.getTable().at("name").getString(), "spine");
}

TEST(LuaValueTest, SelfAssignmentChangesNothing) {
    auto* object = new Counted;
    LuaValue value = LuaValue::fromObject(object, "cc.Node");
    LuaValue& alias = value;
    // An assignment that cleared its target first would lose the object and its type name, because
    // source and target are the same value.
    value = alias;
    EXPECT_EQ(value.getObject(), object);
    EXPECT_EQ(value.getObjectLuaType(), "cc.Node");
    EXPECT_EQ(object->getReferenceCount(), 2u);

    LuaValue text = LuaValue::fromString("same");
    LuaValue& textAlias = text;
    text = textAlias;
    EXPECT_EQ(text.getString(), "same");
    // `value` still holds the object here, so this gives back only the test's own count and the
    // value's destructor gives back the last.
    object->release();
}

}  // namespace
