#include "extensions/protobuf/pb_memory.h"

#include <cstdio>
#include <cstdlib>

void pb_out_of_memory(std::size_t size) {
    std::fprintf(stderr, "protobuf codec: out of memory allocating %zu bytes\n", size);
    std::abort();
}

struct PbHeapPage {
    PbHeapPage* previous;
    alignas(kPbHeapAlign) unsigned char data[1];
};

void* pb_malloc(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) pb_out_of_memory(size);
    return block;
}

void* pb_realloc(void* block, std::size_t size) {
    void* grown = std::realloc(block, size ? size : 1);
    if (!grown) pb_out_of_memory(size);
    return grown;
}

void pb_free(void* block) {
    std::free(block);
}

namespace {

PbHeapPage* new_page(PbHeapPage* previous, std::size_t data_bytes) {
    auto* page = static_cast<PbHeapPage*>(pb_malloc(offsetof(PbHeapPage, data) + data_bytes));
    page->previous = previous;
    return page;
}

}  // namespace

namespace {

// The heap record and its first page share one allocation.
constexpr std::size_t kRecordBytes = (sizeof(PbHeap) + 15) & ~static_cast<std::size_t>(15);

PbHeapPage* first_page(PbHeap* heap) {
    return reinterpret_cast<PbHeapPage*>(reinterpret_cast<char*>(heap) + kRecordBytes);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// The last deleted heap, record and first page, when its pages are no larger than this: a
// program that decodes message after message then allocates nothing per message. One per
// thread, freed when the thread ends. The address sanitizer sees every heap freed, so that
// a read message used after its deletion is still caught.
constexpr std::size_t kSparePageLimit = kAddressSanitizer ? 0 : 64 * 1024;

struct SpareHeap {
    PbHeap* heap = nullptr;
    ~SpareHeap() { pb_free(heap); }
};

thread_local SpareHeap spare;

}  // namespace

PbHeap* pb_heap_new(std::size_t size_hint) {
    std::size_t page_size = 1024;
    while (page_size < size_hint) page_size *= 2;
    PbHeap* heap = spare.heap;
    if (heap && heap->page_size == page_size) {
        spare.heap = nullptr;
    } else {
        heap = static_cast<PbHeap*>(pb_malloc(kRecordBytes + offsetof(PbHeapPage, data) + page_size));
        heap->page_size = page_size;
    }
    heap->current = first_page(heap);
    heap->current->previous = nullptr;
    heap->data = heap->current->data;
    heap->page_capacity = page_size;
    heap->used = 0;
    return heap;
}

void* pb_heap_alloc_page(PbHeap* heap, std::size_t size) {
    // The rest of the current page is abandoned; an oversized block gets a page of its own size.
    const std::size_t data_bytes = size > heap->page_size ? size : heap->page_size;
    heap->current = new_page(heap->current, data_bytes);
    heap->data = heap->current->data;
    heap->page_capacity = data_bytes;
    heap->used = size;
    return heap->data;
}

void pb_heap_delete(PbHeap* heap) {
    if (!heap) return;
    PbHeapPage* page = heap->current;
    PbHeapPage* first = first_page(heap);
    while (page != first) {
        PbHeapPage* previous = page->previous;
        pb_free(page);
        page = previous;
    }
    if (heap->page_size > kSparePageLimit) {
        pb_free(heap);
        return;
    }
    pb_free(spare.heap);
    spare.heap = heap;
}
