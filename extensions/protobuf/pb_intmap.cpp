/*
 * Builds an integer-to-pointer map once from a list of pairs, for pb_intmap_find to read. Small
 * keys index an array directly; a single negative or large key sends the whole map to a hash table
 * with one slot per pair. The value pointers stay the caller's: deletion frees only the map and
 * its array.
 */
#include "extensions/protobuf/pb_maps.h"

PbIntMap* pb_intmap_new(const PbIntPair* pairs, int count) {
    auto* map = static_cast<PbIntMap*>(pb_malloc(sizeof(PbIntMap)));
    map->dense = true;
    map->size = 0;
    map->values = nullptr;
    if (count <= 0) return map;

    int32_t largest = 0;
    bool dense = true;
    for (int i = 0; i < count; ++i) {
        const int32_t key = pairs[i].key;
        // Allows an array of at most 2 * count + 1 pointers: with three pairs, key 6 is still
        // dense and key 7 is not. The 64-bit product cannot overflow.
        if (key < 0 || static_cast<int64_t>(key) > 2 * static_cast<int64_t>(count)) dense = false;
        if (key > largest) largest = key;
    }
    if (dense) {
        map->size = static_cast<uint32_t>(largest) + 1;
        map->values = static_cast<void**>(pb_malloc(sizeof(void*) * map->size));
        for (uint32_t i = 0; i < map->size; ++i) map->values[i] = nullptr;
        // A key listed twice keeps its first value, as in the hash form.
        for (int i = 0; i < count; ++i) {
            if (!map->values[pairs[i].key]) map->values[pairs[i].key] = pairs[i].value;
        }
        return map;
    }

    map->dense = false;
    map->size = static_cast<uint32_t>(count);
    map->slots = static_cast<PbIntSlot*>(pb_malloc(sizeof(PbIntSlot) * map->size));
    for (uint32_t i = 0; i < map->size; ++i) map->slots[i] = PbIntSlot{0, 0, nullptr};
    // The placement of colliding pairs: first pass puts every pair at home when free.
    bool* placed = static_cast<bool*>(pb_malloc(sizeof(bool) * static_cast<std::size_t>(count)));
    for (int i = 0; i < count; ++i) {
        // The unsigned modulo must stay the same as in pb_intmap_find, or lookups start at the
        // wrong slot.
        PbIntSlot& home = map->slots[static_cast<uint32_t>(pairs[i].key) % map->size];
        placed[i] = home.value == nullptr;
        if (placed[i]) home = PbIntSlot{pairs[i].key, 0, pairs[i].value};
    }
    uint32_t scan = 0;
    for (int i = 0; i < count; ++i) {
        if (placed[i]) continue;
        PbIntSlot& home = map->slots[static_cast<uint32_t>(pairs[i].key) % map->size];
        while (scan < map->size && map->slots[scan].value) ++scan;
        if (scan == map->size) break;  // only pairs with a null value can leave no room
        PbIntSlot& free_slot = map->slots[scan];
        // Links the pair in right behind its home slot. Keys 10, 13, 7 with three slots all have
        // home 1: 10 stays there, 13 takes slot 0, 7 takes slot 2, and lookups walk 10, 7, 13.
        free_slot = PbIntSlot{pairs[i].key, home.next, pairs[i].value};
        home.next = scan + 1;
    }
    pb_free(placed);
    return map;
}

bool pb_intmap_is_dense(const PbIntMap* map) { return map->dense; }

int pb_intmap_slots(const PbIntMap* map) { return static_cast<int>(map->size); }

void pb_intmap_delete(PbIntMap* map) {
    if (!map) return;
    pb_free(map->dense ? static_cast<void*>(map->values) : static_cast<void*>(map->slots));
    pb_free(map);
}
