#include "extensions/protobuf/pb_maps.h"

namespace {

struct HashSlot {
    int32_t key;
    uint32_t next;  // 1-based, 0 ends the chain
    void* value;
};

}  // namespace

struct PbIntMap {
    bool dense;
    uint32_t size;
    union {
        void** values;     // dense: size pointers
        HashSlot* slots;   // hash: size slots
    };
};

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
    map->slots = static_cast<HashSlot*>(pb_malloc(sizeof(HashSlot) * map->size));
    for (uint32_t i = 0; i < map->size; ++i) map->slots[i] = HashSlot{0, 0, nullptr};
    // The placement of colliding pairs: first pass puts every pair at home when free.
    bool* placed = static_cast<bool*>(pb_malloc(sizeof(bool) * static_cast<std::size_t>(count)));
    for (int i = 0; i < count; ++i) {
        HashSlot& home = map->slots[static_cast<uint32_t>(pairs[i].key) % map->size];
        placed[i] = home.value == nullptr;
        if (placed[i]) home = HashSlot{pairs[i].key, 0, pairs[i].value};
    }
    uint32_t scan = 0;
    for (int i = 0; i < count; ++i) {
        if (placed[i]) continue;
        HashSlot& home = map->slots[static_cast<uint32_t>(pairs[i].key) % map->size];
        while (scan < map->size && map->slots[scan].value) ++scan;
        if (scan == map->size) break;  // only pairs with a null value can leave no room
        HashSlot& free_slot = map->slots[scan];
        free_slot = HashSlot{pairs[i].key, home.next, pairs[i].value};
        home.next = scan + 1;
    }
    pb_free(placed);
    return map;
}

void* pb_intmap_find(const PbIntMap* map, int32_t key) {
    if (!map || map->size == 0) return nullptr;
    if (map->dense) {
        if (key < 0 || static_cast<uint32_t>(key) >= map->size) return nullptr;
        return map->values[key];
    }
    uint32_t index = static_cast<uint32_t>(key) % map->size + 1;
    while (index) {
        const HashSlot& slot = map->slots[index - 1];
        if (slot.key == key && slot.value) return slot.value;
        index = slot.next;
    }
    return nullptr;
}

bool pb_intmap_is_dense(const PbIntMap* map) { return map->dense; }

int pb_intmap_slots(const PbIntMap* map) { return static_cast<int>(map->size); }

void pb_intmap_delete(PbIntMap* map) {
    if (!map) return;
    pb_free(map->dense ? static_cast<void*>(map->values) : static_cast<void*>(map->slots));
    pb_free(map);
}
