#include "extensions/protobuf/pb_wire.h"

#include "extensions/protobuf/pb_memory.h"

int pb_varint_decode_rest(const uint8_t* p, uint32_t low, PbValue* value) {
    // Bytes 4 to 9 in one word (the caller has ten readable bytes), the varint's last byte found
    // by its clear top bit, and its 7-bit groups packed together without a loop.
    const uint64_t bytes = pb_read_fixed64(p + 2) >> 16;
    const uint64_t ends = ~bytes & 0x808080808080ull;
    if (ends == 0) {
        value->integer = 0;
        return kPbMaxVarint;
    }
    const int last_bit = __builtin_ctzll(ends);
    const uint64_t kept = bytes & ((uint64_t{2} << last_bit) - 1);
    const uint64_t t = (kept & 0x7f) | ((kept >> 1) & (0x7f << 7)) | ((kept >> 2) & (0x7f << 14)) |
                       ((kept >> 3) & (0x7f << 21)) | ((kept >> 4) & (uint64_t{0x7f} << 28)) |
                       ((kept >> 5) & (uint64_t{0x7f} << 35));
    low += static_cast<uint32_t>(t & 0xf) << 28;
    value->integer = pb_make64(low, static_cast<uint32_t>(t >> 4));
    return 5 + last_bit / 8;
}

namespace {

// The 7-bit groups of up to eight varint bytes packed together, pairs of groups at a time.
uint64_t pack_groups(uint64_t bytes) {
    bytes = (bytes & 0x007f007f007f007full) | ((bytes & 0x7f007f007f007f00ull) >> 1);
    bytes = (bytes & 0x00003fff00003fffull) | ((bytes & 0x3fff00003fff0000ull) >> 2);
    return (bytes & 0x000000000fffffffull) | ((bytes & 0x0fffffff00000000ull) >> 4);
}

}  // namespace

int pb_varint_decode_word(const uint8_t* p, PbValue* value) {
    const uint64_t bytes = pb_read_fixed64(p);
    const uint64_t ends = ~bytes & 0x8080808080808080ull;
    if (ends != 0) {
        // The mask wraps to all ones when the eighth byte ends the varint.
        const int last_bit = __builtin_ctzll(ends);
        value->integer = pack_groups(bytes & ((uint64_t{2} << last_bit) - 1));
        return last_bit / 8 + 1;
    }
    const uint64_t low = pack_groups(bytes);
    const uint64_t ninth = p[8];
    if (ninth < 0x80) {
        value->integer = low | ninth << 56;
        return 9;
    }
    const uint64_t tenth = p[9];
    value->integer = tenth < 0x80 ? low | (ninth & 0x7f) << 56 | tenth << 63 : 0;
    return kPbMaxVarint;
}

// Near the end of a buffer: read byte by byte up to the end. A varint that fits gives the value
// the 10-byte reader gives; one that runs past the end is an error (0 bytes used).
int pb_varint_decode_short(const uint8_t* bytes, std::size_t available, PbValue* value) {
    const std::size_t readable = available < kPbMaxVarint ? available : kPbMaxVarint;
    uint64_t result = 0;
    for (std::size_t i = 0; i < readable; ++i) {
        result |= static_cast<uint64_t>(bytes[i] & 0x7f) << (7 * i);
        if (bytes[i] < 0x80) {
            value->integer = result;
            return static_cast<int>(i + 1);
        }
    }
    value->integer = 0;
    return readable == kPbMaxVarint ? kPbMaxVarint : 0;
}

namespace {

template <class Unsigned>
int encode_varint(Unsigned value, uint8_t* out) {
    int n = 0;
    while (value >= 0x80) {
        out[n++] = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    out[n++] = static_cast<uint8_t>(value);
    return n;
}

}  // namespace

int pb_varint_encode32(uint32_t value, uint8_t* out) { return encode_varint(value, out); }

int pb_varint_encode64(uint32_t low, uint32_t high, uint8_t* out) {
    if (high == 0) return encode_varint(low, out);
    return encode_varint(pb_make64(low, high), out);
}

int pb_varint_size64(uint64_t value) {
    int n = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++n;
    }
    return n;
}

int pb_zigzag_encode32(int32_t n, uint8_t* out) {
    const uint32_t u = static_cast<uint32_t>(n);
    return pb_varint_encode32((u << 1) ^ static_cast<uint32_t>(n >> 31), out);
}

int pb_zigzag_encode64(int64_t n, uint8_t* out) {
    const uint64_t z = (static_cast<uint64_t>(n) << 1) ^ static_cast<uint64_t>(n >> 63);
    return pb_varint_encode64(static_cast<uint32_t>(z), static_cast<uint32_t>(z >> 32), out);
}

void pb_zigzag_decode32(PbValue* value) {
    const uint32_t low = pb_low(*value);
    const uint32_t decoded = (low >> 1) ^ (0u - (low & 1));
    value->integer = pb_make64(decoded, (decoded & 0x80000000u) ? 0xffffffffu : 0);
}

void pb_zigzag_decode64(PbValue* value) {
    const uint64_t n = value->integer;
    value->integer = (n >> 1) ^ (0 - (n & 1));
}

int pb_atoms_open(PbAtomList* list, const uint8_t* buffer, std::size_t size) {
    list->buffer = buffer;
    list->size = size;
    list->count = 0;
    list->capacity = kPbAtomInline;
    list->atoms = list->inline_room;
    if (!buffer || size == 0) return 0;
    if (size > kPbMaxBuffer) return 0;
    std::size_t offset = 0;
    while (offset < size) {
        if (list->count == list->capacity) {
            // Geometric growth keeps cutting linear in the input size.
            const int capacity = list->capacity == kPbAtomInline ? 64 : list->capacity * 2;
            if (list->atoms == list->inline_room) {
                auto* atoms = static_cast<PbAtom*>(pb_malloc(sizeof(PbAtom) * capacity));
                std::memcpy(atoms, list->inline_room, sizeof(list->inline_room));
                list->atoms = atoms;
            } else {
                list->atoms = static_cast<PbAtom*>(pb_realloc(list->atoms, sizeof(PbAtom) * capacity));
            }
            list->capacity = capacity;
        }
        if (!pb_atom_read(buffer, size, &offset, &list->atoms[list->count])) return -list->count;
        ++list->count;
    }
    return list->count;
}

void pb_atoms_close(PbAtomList* list) {
    if (list->atoms != list->inline_room) pb_free(list->atoms);
    list->atoms = list->inline_room;
    list->count = 0;
}
