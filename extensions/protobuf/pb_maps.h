#pragma once

#include <cstddef>
#include <cstdint>

#include "extensions/protobuf/pb_memory.h"

uint32_t pb_name_hash(const char* text);
uint32_t pb_name_hash_len(const char* text, std::size_t length);

// Integer key to pointer, built once: a dense array when the keys are small, else a hash table.
struct PbIntPair {
    int32_t key;
    void* value;
};

struct PbIntSlot {
    int32_t key;
    uint32_t next;  // 1-based, 0 ends the chain
    void* value;
};

struct PbIntMap {
    bool dense;
    uint32_t size;
    union {
        void** values;      // dense: size pointers
        PbIntSlot* slots;   // hash: size slots
    };
};

PbIntMap* pb_intmap_new(const PbIntPair* pairs, int count);
// Inline: the decoders look every atom's field up by number.
inline void* pb_intmap_find(const PbIntMap* map, int32_t key) {
    if (!map || map->size == 0) return nullptr;
    if (map->dense) {
        if (key < 0 || static_cast<uint32_t>(key) >= map->size) return nullptr;
        return map->values[key];
    }
    uint32_t index = static_cast<uint32_t>(key) % map->size + 1;
    while (index) {
        const PbIntSlot& slot = map->slots[index - 1];
        if (slot.key == key && slot.value) return slot.value;
        index = slot.next;
    }
    return nullptr;
}
void pb_intmap_delete(PbIntMap* map);
bool pb_intmap_is_dense(const PbIntMap* map);
int pb_intmap_slots(const PbIntMap* map);

// Name to 32-bit integer, built once.
struct PbNamePair {
    int32_t value;
    const char* name;
};

struct PbNameIndex;

PbNameIndex* pb_nameindex_new(const PbNamePair* pairs, int count);
// 0 when found (value stored), 1 when missing.
int pb_nameindex_find(const PbNameIndex* index, const char* name, int32_t* value);
int pb_nameindex_find_len(const PbNameIndex* index, const char* name, std::size_t length,
                          int32_t* value);
void pb_nameindex_delete(PbNameIndex* index);

// Growing name to pointer map; keeps the caller's name pointers.
struct PbNameSlot {
    const char* name;
    uint32_t hash;
    uint32_t next;  // 1-based index of the next slot of the chain, 0 ends it
    void* value;
};

struct PbNameMap {
    uint32_t size;
    uint32_t count;
    PbHeap* heap;
    PbNameSlot* slots;
};

PbNameMap* pb_namemap_new(std::size_t expected, PbHeap* heap);
void pb_namemap_insert(PbNameMap* map, const char* name, void* value);
void pb_namemap_insert_hashed(PbNameMap* map, const char* name, uint32_t hash, void* value);
void* pb_namemap_find(const PbNameMap* map, const char* name);
void* pb_namemap_find_hashed(const PbNameMap* map, const char* name, uint32_t hash);
void** pb_namemap_slot(PbNameMap* map, const char* name);
void** pb_namemap_slot_colliding(PbNameMap* map, const char* name, uint32_t hash);
// Inline for a name whose home slot is free, the usual case for a small map of few names.
inline void** pb_namemap_slot_hashed(PbNameMap* map, const char* name, uint32_t hash) {
    PbNameSlot* home = &map->slots[hash & (map->size - 1)];
    if (home->name) return pb_namemap_slot_colliding(map, name, hash);
    *home = PbNameSlot{name, hash, 0, nullptr};
    ++map->count;
    return &home->value;
}
// Iteration in slot order over slots with a value: *name null starts; returns the value, or
// null at the end (then *name is null).
void* pb_namemap_next(const PbNameMap* map, const char** name);
void pb_namemap_each(const PbNameMap* map, void (*fn)(void* value));
void pb_namemap_each_with(const PbNameMap* map, void (*fn)(void* value, void* argument),
                          void* argument);
void pb_namemap_delete(PbNameMap* map);
