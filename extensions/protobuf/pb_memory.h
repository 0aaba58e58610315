#pragma once

#include <cstddef>

// Every codec allocation goes through these. An allocation that fails ends the
// process with a message: the codec never hands a null block to its callers.
void* pb_malloc(std::size_t size);
void* pb_realloc(void* block, std::size_t size);
void pb_free(void* block);
[[noreturn]] void pb_out_of_memory(std::size_t size);

// A page heap: blocks are never freed on their own; deleting the heap frees every page.
struct PbHeapPage;

struct PbHeap {
    PbHeapPage* current;
    unsigned char* data;       // the current page's data bytes
    std::size_t page_size;     // data bytes of a regular page
    std::size_t page_capacity; // data bytes of the current page (larger for an oversized block)
    std::size_t used;          // bytes used in the current page
};

// Heap blocks hold pointers and doubles, so every block keeps 8-byte alignment.
constexpr std::size_t kPbHeapAlign = 8;

PbHeap* pb_heap_new(std::size_t size_hint);
// The allocation when the current page is full.
void* pb_heap_alloc_page(PbHeap* heap, std::size_t size);
// Inline: a read message takes a block for every field it decodes.
inline void* pb_heap_alloc(PbHeap* heap, std::size_t size) {
    size = (size + kPbHeapAlign - 1) & ~(kPbHeapAlign - 1);
    if (heap->page_capacity - heap->used < size) return pb_heap_alloc_page(heap, size);
    void* block = heap->data + heap->used;
    heap->used += size;
    return block;
}
void pb_heap_delete(PbHeap* heap);
