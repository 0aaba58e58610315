/*
 * Counts heap requests in one process-wide total, which a caller reads before and after some work
 * and subtracts. The total rises before the real allocator is asked, so failed requests count too,
 * and frees never lower it.
 */
#include "allocation_count.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// The linker routes the program's malloc, calloc and realloc calls here (--wrap); operator
// new is replaced below, so allocations inside the C++ library count too.
extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* block, std::size_t size);
}

namespace {

long g_allocations = 0;

void* counted_new(std::size_t size) {
    ++g_allocations;
    // Calls the real allocator directly, because plain malloc would be routed to __wrap_malloc and
    // count the request twice. Size 0 becomes 1, since operator new must return a non-null pointer
    // even then.
    void* block = __real_malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    return block;
}

}  // namespace

long allocation_count() { return g_allocations; }

extern "C" {
void* __wrap_malloc(std::size_t size) {
    ++g_allocations;
    return __real_malloc(size);
}

void* __wrap_calloc(std::size_t count, std::size_t size) {
    ++g_allocations;
    return __real_calloc(count, size);
}

void* __wrap_realloc(void* block, std::size_t size) {
    ++g_allocations;
    // A resize counts as one allocation even when the block stays in place.
    return __real_realloc(block, size);
}
}

void* operator new(std::size_t size) { return counted_new(size); }
void* operator new[](std::size_t size) { return counted_new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Repeats counted_new's steps without the throw: this form reports failure as null.
    ++g_allocations;
    return __real_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return __real_malloc(size ? size : 1);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
