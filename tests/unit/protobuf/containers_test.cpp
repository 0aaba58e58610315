/*
 * Tests the storage pieces of the protobuf codec: a paged heap, a growing value array, a string
 * pool, a name hash and three lookup tables. Most cases pin exact sizes and thresholds, so
 * changing a growth rule or block size in the containers shows up here. Arrays and name maps run
 * once with their own allocation and once on a PbHeap, which has to outlive what was built on it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "extensions/protobuf/pb_array.h"
#include "extensions/protobuf/pb_maps.h"
#include "extensions/protobuf/pb_memory.h"
#include "extensions/protobuf/pb_string_pool.h"

TEST(PbHeap, PageSizeDoublesUntilItHoldsTheHint) {
    // Doubling starts at 1024, so a hint of 1025 needs one step to 2048 and 5000 needs three steps
    // to 8192.
    const struct { std::size_t hint, page; } cases[] = {{0, 1024}, {1024, 1024}, {1025, 2048}, {5000, 8192}};
    for (const auto& c : cases) {
        PbHeap* heap = pb_heap_new(c.hint);
        EXPECT_EQ(heap->page_size, c.page) << "hint " << c.hint;
        pb_heap_delete(heap);
    }
}

TEST(PbHeap, BlocksAreRoundedAndOversizedBlocksGetTheirOwnPage) {
    PbHeap* heap = pb_heap_new(0);
    auto* a = static_cast<char*>(pb_heap_alloc(heap, 3));
    auto* b = static_cast<char*>(pb_heap_alloc(heap, 1));
    EXPECT_EQ(b - a, 8) << "blocks keep 8-byte alignment on this build";
    // Requests of 3 and 1 bytes each take 8, which gives 16.
    EXPECT_EQ(heap->used, 16u);

    void* big = pb_heap_alloc(heap, 3001);
    // 3001 rounds up to 3008, the next multiple of 8, and that becomes the capacity of a page
    // holding just this block.
    EXPECT_EQ(heap->page_capacity, 3008u);
    EXPECT_EQ(heap->page_size, 1024u) << "an oversized block leaves the page size alone";
    std::memset(big, 0xab, 3001);
    // The oversized page has no room left, so even 8 bytes open a new page of the normal size.
    void* next = pb_heap_alloc(heap, 8);
    EXPECT_EQ(heap->page_capacity, 1024u) << "the oversized page is full";
    EXPECT_EQ(heap->used, 8u);
    EXPECT_NE(next, nullptr);
    pb_heap_delete(heap);
}

TEST(PbArray, GrowsFromInlineRoomToStorageAndKeepsValues) {
    for (bool on_heap : {false, true}) {
        PbHeap* heap = on_heap ? pb_heap_new(0) : nullptr;
        PbArray array;
        if (heap) pb_array_init_on_heap(&array, heap);
        else pb_array_init(&array);
        // Six values fit in the inline room, so storage still points into the array object itself.
        for (int i = 0; i < 6; ++i) pb_array_push_integer(&array, i, 0);
        EXPECT_EQ(array.storage, array.inline_room);
        pb_array_push_integer(&array, 6, 0);
        EXPECT_NE(array.storage, array.inline_room) << "the 7th value moves to storage";
        // From here the high word equals the low word, so reading index 50 checks both halves of a
        // value.
        for (int i = 7; i < 100; ++i) pb_array_push_integer(&array, i, i);
        pb_array_push_real(&array, 2.5);
        pb_array_push_slice(&array, PbSlice{"xy", 2});
        // Integers fill 0 to 99, the real is at 100 and the slice at 101, which makes 102 the
        // first index out of range.
        ASSERT_EQ(pb_array_size(&array), 102);
        uint32_t high = 0;
        EXPECT_EQ(pb_array_get_integer(&array, 50, &high), 50u);
        EXPECT_EQ(high, 50u);
        EXPECT_EQ(pb_array_get_real(&array, 100), 2.5);
        EXPECT_EQ(pb_array_get(&array, 101).slice.length, 2);
        EXPECT_EQ(pb_array_at(&array, 102), nullptr);
        EXPECT_EQ(pb_array_at(&array, -1), nullptr);
        pb_array_release(&array);
        pb_array_release(&array);  // a second release is harmless
        EXPECT_EQ(pb_array_size(&array), 0);
        pb_heap_delete(heap);
    }
}

TEST(PbStringPool, BlockRules) {
    PbStringPool* pool = pb_pool_new();
    const std::string filler(249, 'f');  // 250 bytes with its zero byte
    const char* first = pb_pool_intern(pool, filler.data(), filler.size());
    // The 250 bytes used leave 6 in the current block, just the size of the next text with its
    // zero byte.
    EXPECT_EQ(pb_pool_used(pool), 250u);
    const char* five = pb_pool_intern(pool, "abcde", 5);
    EXPECT_EQ(pb_pool_used(pool), 6u) << "6 bytes are not less than the 6 left: a new block";
    EXPECT_STREQ(five, "abcde");

    const std::string long_text(300, 'L');
    const char* own = pb_pool_intern(pool, long_text.data(), long_text.size());
    EXPECT_EQ(pb_pool_used(pool), 6u) << "a long text does not touch the current area";
    const char* after = pb_pool_intern(pool, "z", 1);
    // "abcde" and its zero byte take 6 bytes, so "z" starts directly behind them, as if the long
    // text had not come between.
    EXPECT_EQ(after, five + 6) << "the next short text goes into the current area";
    // Texts handed out earlier stay in place and unchanged while the pool grows.
    EXPECT_EQ(std::string(own), long_text);
    EXPECT_EQ(std::string(first), filler);
    EXPECT_NE(pb_pool_intern(pool, "z", 1), after) << "interning never reuses a copy";
    pb_pool_delete(pool);
}

TEST(PbNameHash, FollowsTheStepRule) {
    // An independent version of the hash to compare with. The step is 1 up to 31 characters; for
    // 100 it is (100 >> 5) + 1 = 4, so 25 characters are mixed in, from the last one backwards.
    // Each character is sign-extended, so a 0xff byte adds 4294967295 rather than 255.
    auto reference = [](const std::string& s) {
        uint32_t h = static_cast<uint32_t>(s.size());
        const std::size_t step = (s.size() >> 5) + 1;
        for (std::size_t l = s.size(); l >= step; l -= step) {
            h ^= (h << 5) + (h >> 2) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(s[l - 1])));
        }
        return h;
    };
    EXPECT_EQ(pb_name_hash(""), 0u);
    // Worked by hand: 1 ^ (32 + 0 + 97) = 1 ^ 129 = 128.
    EXPECT_EQ(pb_name_hash("a"), 1u ^ ((1u << 5) + (1u >> 2) + 'a'));
    // The samples cover a step of 1, a step above 1, and bytes with the high bit set.
    for (const std::string& s : {std::string("field_name"), std::string(100, 'x'), std::string("\xff\x80z")}) {
        EXPECT_EQ(pb_name_hash(s.c_str()), reference(s)) << s;
    }
}

TEST(PbIntMap, DenseOrHashAndLookups) {
    // Only the addresses matter, as distinct results to look up; the contents are not read.
    int values[8];
    // A dense map has one slot for each key from 0 to the largest, so {0, 5, 1} takes 6 slots. A
    // hashed map has one slot per pair, and a negative key such as -1 ends up there.
    const struct {
        std::vector<int32_t> keys;
        bool dense;
        int slots;
    } cases[] = {
        {{0, 5, 1}, true, 6},
        {{1, 100}, false, 2},
        {{-1, 2}, false, 2},
        {{7, 15, 23, 31}, false, 4},  // every key collides in slot 3
        {{}, true, 0},
    };
    for (const auto& c : cases) {
        std::vector<PbIntPair> pairs;
        for (std::size_t i = 0; i < c.keys.size(); ++i) pairs.push_back({c.keys[i], &values[i]});
        PbIntMap* map = pb_intmap_new(pairs.data(), static_cast<int>(pairs.size()));
        EXPECT_EQ(pb_intmap_is_dense(map), c.dense);
        EXPECT_EQ(pb_intmap_slots(map), c.slots);
        for (std::size_t i = 0; i < c.keys.size(); ++i) EXPECT_EQ(pb_intmap_find(map, c.keys[i]), &values[i]);
        // The probes include a gap in the dense row (3), the index just past its end (6), a
        // negative key and the largest int32.
        for (int32_t missing : {3, 6, 99, -7, 2147483647}) {
            bool listed = false;
            for (int32_t k : c.keys) listed = listed || k == missing;
            if (!listed) {
                EXPECT_EQ(pb_intmap_find(map, missing), nullptr) << missing;
            }
        }
        pb_intmap_delete(map);
    }
    EXPECT_EQ(pb_intmap_find(nullptr, 1), nullptr);
}

TEST(PbNameIndex, FindsEveryNameAndNothingElse) {
    std::vector<std::string> names;
    std::vector<PbNamePair> pairs;
    for (int i = 0; i < 40; ++i) names.push_back("VALUE_" + std::to_string(i));
    // The pairs keep pointers into the strings, so all names are built first; a growing vector
    // could move them and leave the pointers dangling.
    for (int i = 0; i < 40; ++i) pairs.push_back({i * 3 - 7, names[i].c_str()});
    PbNameIndex* index = pb_nameindex_new(pairs.data(), 40);
    for (int i = 0; i < 40; ++i) {
        int32_t v = 0;
        // The find returns 0 for a hit and 1 for a miss, and the number comes back through the
        // last argument, since any int32 can be a valid one.
        ASSERT_EQ(pb_nameindex_find(index, names[i].c_str(), &v), 0);
        EXPECT_EQ(v, i * 3 - 7);
    }
    int32_t v = 0;
    EXPECT_EQ(pb_nameindex_find(index, "VALUE_40", &v), 1);
    // Only the first 8 characters count, so the lookup is for "VALUE_12", whose number is 12 * 3 -
    // 7 = 29.
    EXPECT_EQ(pb_nameindex_find_len(index, "VALUE_12xyz", 8, &v), 0);
    EXPECT_EQ(v, 29);
    pb_nameindex_delete(index);

    PbNameIndex* empty = pb_nameindex_new(nullptr, 0);
    EXPECT_EQ(pb_nameindex_find(empty, "x", &v), 1) << "an empty index is never hashed into";
    pb_nameindex_delete(empty);
}

TEST(PbNameMap, GrowsChainsAndIterates) {
    for (bool on_heap : {false, true}) {
        PbHeap* heap = on_heap ? pb_heap_new(0) : nullptr;
        PbNameMap* map = pb_namemap_new(0, heap);
        EXPECT_EQ(map->size, 1u);
        int values[64];
        std::vector<std::string> names;
        for (int i = 0; i < 64; ++i) names.push_back("n" + std::to_string(i));
        pb_namemap_insert(map, names[0].c_str(), &values[0]);
        // A single slot takes the first entry without growing.
        EXPECT_EQ(map->size, 1u);
        pb_namemap_insert(map, names[1].c_str(), &values[1]);
        EXPECT_EQ(map->size, 2u) << "the second insert doubles the table";
        for (int i = 2; i < 64; ++i) pb_namemap_insert(map, names[i].c_str(), &values[i]);
        // 64 entries in 64 slots: a full table does not grow until another entry arrives.
        EXPECT_EQ(map->size, 64u);
        for (int i = 0; i < 64; ++i) EXPECT_EQ(pb_namemap_find(map, names[i].c_str()), &values[i]);
        EXPECT_EQ(pb_namemap_find(map, "missing"), nullptr);

        // Asking for the slot of an unknown name creates its entry with a null value, and the
        // caller stores through the returned pointer.
        void** slot = pb_namemap_slot(map, "fresh");
        EXPECT_EQ(*slot, nullptr);
        *slot = &values[5];
        EXPECT_EQ(pb_namemap_find(map, "fresh"), &values[5]);
        // An existing name gives back the same slot, and the count of 65 below shows that no
        // duplicate was added.
        EXPECT_EQ(pb_namemap_slot(map, "n7"), pb_namemap_slot(map, "n7"));

        int seen = 0;
        // A null name starts the walk; each call then moves it on to the next entry.
        const char* name = nullptr;
        while (pb_namemap_next(map, &name)) ++seen;
        EXPECT_EQ(seen, 65);
        int each = 0;
        pb_namemap_each_with(map, [](void*, void* count) { ++*static_cast<int*>(count); }, &each);
        EXPECT_EQ(each, 65);
        // The map goes before the heap its memory may come from.
        pb_namemap_delete(map);
        pb_heap_delete(heap);
    }
    EXPECT_EQ(pb_namemap_find(nullptr, "x"), nullptr);
}

// Packed fields are written through a reservation sized from the input, which can be
// larger than what is written: a small result must still end up inline.
TEST(PbArray, ReservationLargerThanWhatIsWrittenKeepsValues) {
    for (bool on_heap : {false, true}) {
        PbHeap* heap = on_heap ? pb_heap_new(0) : nullptr;
        PbArray array;
        if (heap) pb_array_init_on_heap(&array, heap);
        else pb_array_init(&array);

        // Reserving 50 exceeds the inline room, but only pb_array_added sets how many values
        // count. With 3 of them, storage is back inline, so later reads go through the array and
        // not through room.
        PbValue* room = pb_array_reserve(&array, 50);
        for (int i = 0; i < 3; ++i) room[i].integer = pb_make64(10 + i, 0);
        pb_array_added(&array, 3);
        ASSERT_EQ(pb_array_size(&array), 3);
        EXPECT_EQ(array.storage, array.inline_room);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(pb_array_get_integer(&array, i, nullptr), 10u + i);

        // Four more values make 7, one too many for the inline room.
        for (int i = 3; i < 7; ++i) pb_array_push_integer(&array, 10 + i, 0);
        // The pointer is fetched anew because the pushes may have moved the storage. The two
        // values written here follow the 7 present, and one push completes 10 to 19.
        room = pb_array_reserve(&array, 40);
        room[0].integer = pb_make64(17, 0);
        room[1].integer = pb_make64(18, 0);
        pb_array_added(&array, 2);
        pb_array_push_integer(&array, 19, 0);
        ASSERT_EQ(pb_array_size(&array), 10);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(pb_array_get_integer(&array, i, nullptr), 10u + i) << i;

        pb_array_release(&array);
        if (heap) pb_heap_delete(heap);
    }
}
