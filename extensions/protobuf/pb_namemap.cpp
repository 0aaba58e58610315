/*
 * A hash map from names to value pointers, held in one array whose size is a power of two, with
 * collisions chained through free slots of that array. The insert functions add an entry without
 * looking for the name, while the slot functions find or create it. Names are kept as pointers, so
 * their strings must outlive the map. Memory comes from the given heap and lives as long as that
 * heap, or from pb_malloc until pb_namemap_delete.
 */
#include <cstring>

#include "extensions/protobuf/pb_maps.h"

namespace {

PbNameSlot* new_slots(PbHeap* heap, uint32_t size) {
    const std::size_t bytes = sizeof(PbNameSlot) * size;
    auto* slots = static_cast<PbNameSlot*>(heap ? pb_heap_alloc(heap, bytes) : pb_malloc(bytes));
    // Zeroing matters: a null name marks a free slot and a next of 0 ends a chain.
    std::memset(slots, 0, bytes);
    return slots;
}

// Places an entry whose name is known to need a slot of its own; the table has room.
PbNameSlot* place(PbNameMap* map, const char* name, uint32_t hash, void* value, bool at_chain_end) {
    // The mask works because size is a power of two: with size 8, hash 13 has home slot 13 & 7 =
    // 5.
    const uint32_t mask = map->size - 1;
    const uint32_t home_index = hash & mask;
    PbNameSlot* home = &map->slots[home_index];
    PbNameSlot* slot = home;
    if (home->name) {
        uint32_t probe = home_index;
        // The probe wraps around and stops only at a free slot, so callers grow a full table
        // before they come here.
        do {
            probe = (probe + 1) & mask;
        } while (map->slots[probe].name);
        slot = &map->slots[probe];
        if (at_chain_end) {
            PbNameSlot* last = home;
            while (last->next) last = &map->slots[last->next - 1];
            last->next = probe + 1;
            slot->next = 0;
        } else {
            // The home slot may itself hold an entry of another chain. The two chains then share
            // links, which is harmless because a lookup compares hash and name.
            slot->next = home->next;
            home->next = probe + 1;
        }
    } else {
        slot->next = 0;
    }
    slot->name = name;
    slot->hash = hash;
    slot->value = value;
    ++map->count;
    return slot;
}

// Doubles the table and places each entry again from its stored hash, so no name is hashed twice.
// place counts the entries anew, hence the reset of count. An old array taken from a heap stays
// there until the heap is deleted.
void grow(PbNameMap* map) {
    PbNameSlot* old = map->slots;
    const uint32_t old_size = map->size;
    map->size = old_size * 2;
    map->slots = new_slots(map->heap, map->size);
    map->count = 0;
    for (uint32_t i = 0; i < old_size; ++i) {
        if (old[i].name) place(map, old[i].name, old[i].hash, old[i].value, false);
    }
    if (!map->heap) pb_free(old);
}

// Field names are short: an inline comparison beats a library call.
inline bool same_name(const char* a, const char* b) {
    if (a == b) return true;
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

PbNameSlot* find_slot(const PbNameMap* map, const char* name, uint32_t hash) {
    uint32_t at = (hash & (map->size - 1)) + 1;
    const PbNameSlot* home = &map->slots[at - 1];
    // place fills a free home slot first, so an empty one proves that no entry has this home.
    if (!home->name) return nullptr;
    while (at) {
        PbNameSlot* slot = &map->slots[at - 1];
        if (slot->hash == hash && same_name(slot->name, name)) return slot;
        at = slot->next;
    }
    return nullptr;
}

}  // namespace

PbNameMap* pb_namemap_new(std::size_t expected, PbHeap* heap) {
    // An expected count of 0 gives one slot, and 5 gives 8.
    uint32_t size = 1;
    while (size < expected) size *= 2;
    auto* map = static_cast<PbNameMap*>(heap ? pb_heap_alloc(heap, sizeof(PbNameMap))
                                             : pb_malloc(sizeof(PbNameMap)));
    map->size = size;
    map->count = 0;
    map->heap = heap;
    map->slots = new_slots(heap, size);
    return map;
}

// A name already present gets a second entry, and which of the two a lookup returns depends on the
// layout. Use the slot functions when the name may exist.
void pb_namemap_insert_hashed(PbNameMap* map, const char* name, uint32_t hash, void* value) {
    if (map->count >= map->size) grow(map);
    place(map, name, hash, value, false);
}

void pb_namemap_insert(PbNameMap* map, const char* name, void* value) {
    pb_namemap_insert_hashed(map, name, pb_name_hash(name), value);
}

void* pb_namemap_find_hashed(const PbNameMap* map, const char* name, uint32_t hash) {
    if (!map) return nullptr;
    const PbNameSlot* slot = find_slot(map, name, hash);
    return slot ? slot->value : nullptr;
}

void* pb_namemap_find(const PbNameMap* map, const char* name) {
    if (!map) return nullptr;
    return pb_namemap_find_hashed(map, name, pb_name_hash(name));
}

// Returns the address of the value inside the slot array, so use it before the next insertion:
// growing moves the entries. A new entry starts with a null value, which the walks below skip
// until the caller stores one.
void** pb_namemap_slot_colliding(PbNameMap* map, const char* name, uint32_t hash) {
    PbNameSlot* slot = find_slot(map, name, hash);
    if (slot) return &slot->value;
    if (map->count >= map->size) grow(map);
    return &place(map, name, hash, nullptr, true)->value;
}

void** pb_namemap_slot(PbNameMap* map, const char* name) {
    return pb_namemap_slot_hashed(map, name, pb_name_hash(name));
}

void* pb_namemap_next(const PbNameMap* map, const char** name) {
    uint32_t start = 0;
    if (*name) {
        const PbNameSlot* slot = find_slot(map, *name, pb_name_hash(*name));
        // The walk resumes after the slot of the previous name. A name that is no longer found
        // starts at size, which ends the walk.
        start = slot ? static_cast<uint32_t>(slot - map->slots) + 1 : map->size;
    }
    for (uint32_t i = start; i < map->size; ++i) {
        if (map->slots[i].value) {
            *name = map->slots[i].name;
            return map->slots[i].value;
        }
    }
    *name = nullptr;
    return nullptr;
}

void pb_namemap_each(const PbNameMap* map, void (*fn)(void* value)) {
    for (uint32_t i = 0; i < map->size; ++i) {
        if (map->slots[i].value) fn(map->slots[i].value);
    }
}

void pb_namemap_each_with(const PbNameMap* map, void (*fn)(void* value, void* argument),
                          void* argument) {
    for (uint32_t i = 0; i < map->size; ++i) {
        if (map->slots[i].value) fn(map->slots[i].value, argument);
    }
}

void pb_namemap_delete(PbNameMap* map) {
    if (!map || map->heap) return;
    pb_free(map->slots);
    pb_free(map);
}
