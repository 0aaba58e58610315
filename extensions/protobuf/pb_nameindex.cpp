/*
 * Maps names to numbers through a table built once from an array of pairs and not changed
 * afterwards. It has as many slots as pairs; names that share a home slot are linked inside the
 * same array by 1-based indexes. The table keeps the caller's name pointers, so the strings must
 * outlive it.
 */
#include <cstring>

#include "extensions/protobuf/pb_maps.h"

namespace {

struct IndexSlot {
    const char* name;
    uint32_t hash;
    int32_t value;
    uint32_t next;  // 1-based, 0 ends the chain
};

}  // namespace

struct PbNameIndex {
    uint32_t count;
    IndexSlot* slots;
};

PbNameIndex* pb_nameindex_new(const PbNamePair* pairs, int count) {
    auto* index = static_cast<PbNameIndex*>(pb_malloc(sizeof(PbNameIndex)));
    index->count = count > 0 ? static_cast<uint32_t>(count) : 0;
    index->slots = nullptr;
    if (index->count == 0) return index;
    index->slots = static_cast<IndexSlot*>(pb_malloc(sizeof(IndexSlot) * index->count));
    for (uint32_t i = 0; i < index->count; ++i) index->slots[i] = IndexSlot{nullptr, 0, 0, 0};
    // scan moves only forward because a filled slot stays filled; with fewer entries placed than
    // slots, a free one is still ahead.
    uint32_t scan = 0;
    for (uint32_t i = 0; i < index->count; ++i) {
        const uint32_t hash = pb_name_hash(pairs[i].name);
        IndexSlot& home = index->slots[hash % index->count];
        if (!home.name) {
            home = IndexSlot{pairs[i].name, hash, pairs[i].value, 0};
            continue;
        }
        while (index->slots[scan].name) ++scan;
        // With 3 slots, hashes 4 and 7 share home slot 1: the second entry lands in slot 0 and
        // home.next becomes 1.
        index->slots[scan] = IndexSlot{pairs[i].name, hash, pairs[i].value, home.next};
        home.next = scan + 1;
    }
    return index;
}

int pb_nameindex_find_len(const PbNameIndex* index, const char* name, std::size_t length,
                          int32_t* value) {
    if (!index || index->count == 0) return 1;
    const uint32_t hash = pb_name_hash_len(name, length);
    uint32_t at = hash % index->count + 1;
    while (at) {
        const IndexSlot& slot = index->slots[at - 1];
        // The terminator test rejects a stored name that merely starts with the given text.
        if (slot.name && slot.hash == hash && std::strncmp(slot.name, name, length) == 0 &&
            slot.name[length] == '\0') {
            *value = slot.value;
            return 0;
        }
        at = slot.next;
    }
    return 1;
}

int pb_nameindex_find(const PbNameIndex* index, const char* name, int32_t* value) {
    return pb_nameindex_find_len(index, name, std::strlen(name), value);
}

void pb_nameindex_delete(PbNameIndex* index) {
    if (!index) return;
    pb_free(index->slots);
    pb_free(index);
}
