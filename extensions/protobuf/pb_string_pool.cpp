/*
 * Stores zero-terminated copies of texts in a chain of blocks, which are freed together with the
 * pool. The first block stays at the head and records the area now being filled, which may lie in
 * another block's room. Copies do not move once stored.
 */
#include "extensions/protobuf/pb_string_pool.h"

#include <cstring>

#include "extensions/protobuf/pb_memory.h"

struct PbStringPoolBlock {
    char* data;               // the data area that receives short texts (first block only)
    std::size_t used;         // bytes used in that area
    PbStringPoolBlock* next;
    char room[1];
};

namespace {

PbStringPoolBlock* new_block(std::size_t data_bytes) {
    auto* block = static_cast<PbStringPoolBlock*>(
        pb_malloc(offsetof(PbStringPoolBlock, room) + data_bytes));
    block->data = block->room;
    block->used = 0;
    block->next = nullptr;
    return block;
}

}  // namespace

PbStringPool* pb_pool_new() {
    auto* pool = static_cast<PbStringPool*>(pb_malloc(sizeof(PbStringPool)));
    pool->first = new_block(kPbPoolBlockBytes);
    return pool;
}

const char* pb_pool_intern(PbStringPool* pool, const char* text, std::size_t length) {
    PbStringPoolBlock* first = pool->first;
    const std::size_t need = length + 1;
    char* copy;
    // The used count stays within 256, so the subtraction cannot wrap. A text that would exactly
    // fill the area goes on to a later case.
    if (need < kPbPoolBlockBytes - first->used) {
        copy = first->data + first->used;
        first->used += need;
    } else if (need > kPbPoolBlockBytes) {
        // A long text gets its own block behind the first, so the current area goes on filling.
        PbStringPoolBlock* own = new_block(need);
        own->next = first->next;
        first->next = own;
        copy = own->room;
    } else {
        // A fresh area: the new block keeps the old area's bookkeeping, the first block
        // now fills the new block's room.
        PbStringPoolBlock* fresh = new_block(kPbPoolBlockBytes);
        // With 200 bytes used and 100 needed, the new block records the old area and its 200, and
        // the first block restarts at 100.
        fresh->data = first->data;
        fresh->used = first->used;
        fresh->next = first->next;
        first->next = fresh;
        first->data = fresh->room;
        first->used = need;
        copy = fresh->room;
    }
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

std::size_t pb_pool_used(const PbStringPool* pool) {
    return pool->first->used;
}

void pb_pool_delete(PbStringPool* pool) {
    if (!pool) return;
    PbStringPoolBlock* block = pool->first;
    while (block) {
        PbStringPoolBlock* next = block->next;
        // Frees the block itself, not its data pointer, which may point into another block.
        pb_free(block);
        block = next;
    }
    pb_free(pool);
}
