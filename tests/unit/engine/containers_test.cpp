/*
 * Checks that Vector and Map hold one reference for each slot they fill and give it back on erase,
 * replace, clear and destruction. Each Item starts with a count of 1 that belongs to the test.
 * Containers live in inner scopes or are cleared, so the count must be back at 1 before the test
 * releases its own reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/Map.h"
#include "engine/base/Vector.h"

namespace {

struct Item : engine::Ref {
    Item() = default;
};

TEST(VectorTest, HoldsOneReferencePerElementSlot) {
    Item* a = new Item;
    Item* b = new Item;
    {
        engine::Vector<Item*> items;
        items.pushBack(a);
        items.pushBack(b);
        items.insert(0, b);  // the same object twice: two references
        EXPECT_EQ(items.size(), 3);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_EQ(b->getReferenceCount(), 3u);
        EXPECT_EQ(items.at(0), b);
        EXPECT_EQ(items.getIndex(a), 1);
        EXPECT_TRUE(items.contains(a));

        engine::Vector<Item*> copy(items);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        // Assigning an empty vector drops the references the copy took, while items keeps its own.
        copy = engine::Vector<Item*>();
        EXPECT_EQ(a->getReferenceCount(), 2u);

        // The order is b, a, b, so index 1 is a.
        items.erase(1);
        EXPECT_EQ(a->getReferenceCount(), 1u);
        EXPECT_FALSE(items.contains(a));
        EXPECT_EQ(items.getIndex(a), -1);
        // With true, both slots holding b go, taking its count from 3 to 1.
        items.eraseObject(b, true);
        EXPECT_TRUE(items.empty());
        EXPECT_EQ(b->getReferenceCount(), 1u);

        items.pushBack(a);
        // A move hands the slot over without touching the count: pushBack made it 2 and it stays
        // 2.
        engine::Vector<Item*> moved(std::move(items));
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_TRUE(items.empty());
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a->release();
    b->release();
}

TEST(VectorTest, ClearReleasesAndOutOfRangeIsHarmless) {
    Item* a = new Item;
    engine::Vector<Item*> items{a, a};
    EXPECT_EQ(a->getReferenceCount(), 3u);
    EXPECT_EQ(items.at(5), nullptr);
    // Erasing or inserting past the end of two elements is ignored, and the refused insert must
    // not keep a reference.
    items.erase(7);
    items.insert(9, a);
    EXPECT_EQ(items.size(), 2);
    items.clear();
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a->release();
}

TEST(MapTest, InsertReplacesAndReleasesTheOldValue) {
    Item* a = new Item;
    Item* b = new Item;
    {
        engine::Map<std::string, Item*> map;
        map.insert("k", a);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        map.insert("k", b);
        EXPECT_EQ(a->getReferenceCount(), 1u);
        EXPECT_EQ(map.at("k"), b);
        EXPECT_EQ(map.at("missing"), nullptr);
        map.insert("k", b);  // same value again keeps one reference
        EXPECT_EQ(b->getReferenceCount(), 2u);

        map.insert("other", a);
        // The order of keys is not relied on, hence the sort.
        std::vector<std::string> keys = map.keys();
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, (std::vector<std::string>{"k", "other"}));
        EXPECT_NE(map.find("other"), map.end());

        engine::Map<std::string, Item*> copy(map);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        // erase returns how many entries it removed. Only the copy's reference goes, so a falls
        // from 3 to 2.
        EXPECT_EQ(copy.erase("other"), 1);
        EXPECT_EQ(copy.erase("other"), 0);
        EXPECT_EQ(a->getReferenceCount(), 2u);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    a->release();
    b->release();
}

}  // namespace
