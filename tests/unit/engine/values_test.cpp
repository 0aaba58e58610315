/*
 * Pins the behaviour of the variant value type and of the reference-counted legacy containers.
 * Values are compared by kind number and by content after a copy and a move. The dictionary test
 * follows reference counts through insertion, removal and destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/deprecated/Array.h"
#include "engine/deprecated/Bool.h"
#include "engine/deprecated/Dictionary.h"
#include "engine/deprecated/Integer.h"
#include "engine/deprecated/String.h"

namespace {

using engine::Value;

TEST(ValueTest, KindNumbersAndDeepCopies) {
    // The cast to unsigned char selects the byte kind; a plain 1 would be an int and give kind 2.
    const std::pair<Value, int> kinds[] = {
        {Value(), 0},         {Value(static_cast<unsigned char>(1)), 1}, {Value(-7), 2},
        {Value(7u), 3},       {Value(2.5f), 4},                          {Value(2.5), 5},
        {Value(true), 6},     {Value("x"), 7},                           {Value(engine::ValueVector{}), 8},
        {Value(engine::ValueMap{}), 9}, {Value(engine::ValueMapIntKey{}), 10},
    };
    for (const auto& [value, kind] : kinds) EXPECT_EQ(static_cast<int>(value.getType()), kind);

    Value nested(engine::ValueMap{{"list", Value(engine::ValueVector{Value(1), Value("two")})}});
    Value copy = nested;
    // The change goes two levels down in the copy. The list in the source must still hold 2
    // elements while the copy's holds 3.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3.0));
    EXPECT_EQ(nested.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_NE(copy, nested);
    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(moved.asValueMap().at("list").asValueVector().size(), 3u);
}

// The layer input state of the bindings lives in such a dictionary.
TEST(LegacyContainerTest, DictionaryRetainsReplacesAndRemoves) {
    auto* dictionary = engine::__Dictionary::create();
    // The test takes its own reference, so the dictionary does not depend on the pool alone.
    dictionary->retain();
    engine::__Bool* on = engine::__Bool::create(true);
    engine::__Integer* mode = engine::__Integer::create(1);
    on->retain();
    mode->retain();
    dictionary->setObject(on, "touchEnabled");
    dictionary->setObject(mode, "touchMode");
    dictionary->setObject(on, "swallowTouches");
    EXPECT_EQ(on->getReferenceCount(), 4u);  // pool, test, two entries

    dictionary->removeObjectForKey("touchMode");
    dictionary->removeObjectForKey("missing");
    EXPECT_EQ(dictionary->objectForKey("touchMode"), nullptr);
    EXPECT_EQ(dictionary->objectForKey("swallowTouches"), on);
    std::vector<std::string> keys;
    // Iteration follows insertion order, also after an entry was taken from the middle.
    for (const auto& element : *dictionary) keys.push_back(element.getStrKey());
    EXPECT_EQ(keys, (std::vector<std::string>{"touchEnabled", "swallowTouches"}));
    dictionary->setObject(mode, "touchMode");  // the index stays right after a removal
    EXPECT_EQ(dictionary->objectForKey("touchMode"), mode);
    EXPECT_EQ(dictionary->objectForKey("swallowTouches"), on);

    dictionary->release();
    // The pool's reference is the dictionary's last, so clearing it destroys the dictionary and
    // frees its entries. For `on`, 4 less one for the pool and two for the entries leaves 1, the
    // test's own.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(on->getReferenceCount(), 1u);
    EXPECT_EQ(mode->getReferenceCount(), 1u);
    on->release();
    mode->release();
}

}  // namespace
