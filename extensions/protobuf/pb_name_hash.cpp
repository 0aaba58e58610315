/*
 * Hashes a name from its length and its bytes, read from the end backwards.
 */
#include <cstring>

#include "extensions/protobuf/pb_maps.h"

uint32_t pb_name_hash_len(const char* text, std::size_t length) {
    uint32_t h = static_cast<uint32_t>(length);
    // Longer names are sampled: 64 bytes give step 3, so 21 bytes are read.
    const std::size_t step = (length >> 5) + 1;
    for (std::size_t l = length; l >= step; l -= step) {
        const auto c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[l - 1])));
        h = h ^ ((h << 5) + (h >> 2) + c);
    }
    return h;
}

uint32_t pb_name_hash(const char* text) {
    return pb_name_hash_len(text, std::strlen(text));
}
