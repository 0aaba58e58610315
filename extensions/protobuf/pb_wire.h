#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "extensions/protobuf/pb_value.h"

// Wire types the codec reads and writes; groups (3 and 4) are not supported.
enum PbWireType : uint32_t {
    kPbWireVarint = 0,
    kPbWireFixed64 = 1,
    kPbWireLength = 2,
    kPbWireFixed32 = 5,
};

constexpr int kPbMaxVarint = 10;

// Bytes 4 to 9 of a varint whose first four bytes gave bits 0 to 27 of `low`.
int pb_varint_decode_rest(const uint8_t* bytes, uint32_t low, PbValue* value);
// As pb_varint_decode, without a branch per byte: for values that are often long.
int pb_varint_decode_word(const uint8_t* bytes, PbValue* value);

// Decodes a varint from at least 10 readable bytes; returns the bytes used (1 to 10). A
// tenth byte that still continues gives the value 0. Reads no byte past the varint's end.
// Inline and unrolled for the first four bytes: every reader runs it once or twice per value.
inline int pb_varint_decode(const uint8_t* p, PbValue* value) {
    uint32_t b = p[0];
    if (b < 0x80) {
        value->integer = b;
        return 1;
    }
    uint32_t low = b & 0x7f;
    b = p[1];
    low |= (b & 0x7f) << 7;
    if (b < 0x80) {
        value->integer = low;
        return 2;
    }
    b = p[2];
    low |= (b & 0x7f) << 14;
    if (b < 0x80) {
        value->integer = low;
        return 3;
    }
    b = p[3];
    low |= (b & 0x7f) << 21;
    if (b < 0x80) {
        value->integer = low;
        return 4;
    }
    return pb_varint_decode_rest(p, low, value);
}

int pb_varint_decode_short(const uint8_t* bytes, std::size_t available, PbValue* value);

// Decodes from a buffer of `available` bytes; returns the bytes used or 0 when the varint runs
// past the end.
inline int pb_varint_decode_bounded(const uint8_t* bytes, std::size_t available, PbValue* value) {
    if (available > 0 && bytes[0] < 0x80) {
        value->integer = bytes[0];
        return 1;
    }
    if (available >= kPbMaxVarint) return pb_varint_decode(bytes, value);
    // Through a local of its own, so that the caller's value can stay in a register.
    PbValue tail;
    const int used = pb_varint_decode_short(bytes, available, &tail);
    value->integer = tail.integer;
    return used;
}

int pb_varint_encode32(uint32_t value, uint8_t* out);
int pb_varint_encode64(uint32_t low, uint32_t high, uint8_t* out);
int pb_varint_size64(uint64_t value);

int pb_zigzag_encode32(int32_t value, uint8_t* out);
int pb_zigzag_encode64(int64_t value, uint8_t* out);
void pb_zigzag_decode32(PbValue* value);
void pb_zigzag_decode64(PbValue* value);

inline void pb_write_fixed32(uint8_t* out, uint32_t v) {
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
    out[2] = static_cast<uint8_t>(v >> 16);
    out[3] = static_cast<uint8_t>(v >> 24);
}

inline void pb_write_fixed64(uint8_t* out, uint32_t low, uint32_t high) {
    pb_write_fixed32(out, low);
    pb_write_fixed32(out + 4, high);
}

inline void pb_write_float(uint8_t* out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    pb_write_fixed32(out, bits);
}

inline void pb_write_double(uint8_t* out, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    pb_write_fixed64(out, static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32));
}

inline uint32_t pb_read_fixed32(const uint8_t* in) {
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
           static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
}

inline uint64_t pb_read_fixed64(const uint8_t* in) {
    return pb_make64(pb_read_fixed32(in), pb_read_fixed32(in + 4));
}

inline float pb_bits_to_float(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

inline double pb_bits_to_double(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// One wire atom: key (field number << 3 | wire type) and its value. For wire type 2 the value
// holds the payload's begin and end offsets in the buffer being cut.
struct PbAtom {
    uint32_t key;
    union {
        uint64_t integer;
        struct {
            uint32_t begin;
            uint32_t end;
        } range;
    };
};

constexpr int kPbAtomInline = 20;

struct PbAtomList {
    const uint8_t* buffer;
    std::size_t size;
    int count;
    int capacity;
    PbAtom* atoms;
    PbAtom inline_room[kPbAtomInline];
};

// Reads one atom at *offset; advances it. False on a malformed atom. Inline: the decoders'
// inner loops run it for every atom.
[[gnu::always_inline]] inline bool pb_atom_read(const uint8_t* buffer, std::size_t size, std::size_t* offset,
                                               PbAtom* atom) {
    std::size_t at = *offset;
    PbValue v;
    int used = pb_varint_decode_bounded(buffer + at, size - at, &v);
    if (used == 0 || pb_high(v) != 0) return false;
    at += static_cast<std::size_t>(used);
    atom->key = pb_low(v);
    switch (atom->key & 7) {
        case kPbWireVarint:
            used = pb_varint_decode_bounded(buffer + at, size - at, &v);
            if (used == 0) return false;
            atom->integer = v.integer;
            at += static_cast<std::size_t>(used);
            break;
        case kPbWireFixed64:
            if (size - at < 8) return false;
            atom->integer = pb_read_fixed64(buffer + at);
            at += 8;
            break;
        case kPbWireFixed32:
            if (size - at < 4) return false;
            atom->integer = pb_read_fixed32(buffer + at);
            at += 4;
            break;
        case kPbWireLength: {
            used = pb_varint_decode_bounded(buffer + at, size - at, &v);
            if (used == 0 || pb_high(v) != 0) return false;
            at += static_cast<std::size_t>(used);
            const std::size_t length = pb_low(v);
            if (length > size - at) return false;
            atom->range.begin = static_cast<uint32_t>(at);
            atom->range.end = static_cast<uint32_t>(at + length);
            at += length;
            break;
        }
        default:
            return false;
    }
    *offset = at;
    return true;
}
// Cuts a whole buffer: the atom count, or minus the atoms read before the failing one.
int pb_atoms_open(PbAtomList* list, const uint8_t* buffer, std::size_t size);
void pb_atoms_close(PbAtomList* list);

// The largest buffer the codec accepts (lengths are signed 32-bit on the wire side).
constexpr std::size_t kPbMaxBuffer = 0x7fffffff;
