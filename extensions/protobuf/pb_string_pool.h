#pragma once

#include <cstddef>

// Interned texts for the lifetime of the pool: every call stores a new zero-terminated copy.
struct PbStringPoolBlock;

struct PbStringPool {
    PbStringPoolBlock* first;
};

constexpr std::size_t kPbPoolBlockBytes = 256;

PbStringPool* pb_pool_new();
const char* pb_pool_intern(PbStringPool* pool, const char* text, std::size_t length);
void pb_pool_delete(PbStringPool* pool);
// Bytes used in the data area that receives short texts (for tests of the block rules).
std::size_t pb_pool_used(const PbStringPool* pool);
