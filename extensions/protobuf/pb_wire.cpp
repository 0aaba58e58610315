#include "extensions/protobuf/pb_wire.h"

#include "extensions/protobuf/pb_memory.h"

int pb_varint_decode(const uint8_t* p, PbValue* value) {
    if (p[0] < 0x80) {
        value->integer = p[0];
        return 1;
    }
    uint32_t low = 0;
    for (int i = 0; i < 4; ++i) {
        low |= static_cast<uint32_t>(p[i] & 0x7f) << (7 * i);
        if (p[i] < 0x80) {
            value->integer = low;
            return i + 1;
        }
    }
    uint64_t t = 0;
    for (int i = 4; i < kPbMaxVarint; ++i) {
        t |= static_cast<uint64_t>(p[i] & 0x7f) << (7 * (i - 4));
        if (p[i] < 0x80) {
            low += static_cast<uint32_t>(t & 0xf) << 28;
            value->integer = pb_make64(low, static_cast<uint32_t>(t >> 4));
            return i + 1;
        }
    }
    value->integer = 0;
    return kPbMaxVarint;
}

// Fewer than 10 bytes left: the varint is read from a zero-padded copy, so the loop needs no
// bound checks, and must then fit what remained.
int pb_varint_decode_short(const uint8_t* bytes, std::size_t available, PbValue* value) {
    uint8_t scratch[kPbMaxVarint] = {};
    std::memcpy(scratch, bytes, available);
    const int used = pb_varint_decode(scratch, value);
    return static_cast<std::size_t>(used) <= available ? used : 0;
}

int pb_varint_encode32(uint32_t value, uint8_t* out) {
    int n = 0;
    while (value >= 0x80) {
        out[n++] = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    out[n++] = static_cast<uint8_t>(value);
    return n;
}

int pb_varint_encode64(uint32_t low, uint32_t high, uint8_t* out) {
    if (high == 0) return pb_varint_encode32(low, out);
    uint64_t value = pb_make64(low, high);
    int n = 0;
    while (value >= 0x80) {
        out[n++] = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    out[n++] = static_cast<uint8_t>(value);
    return n;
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

bool pb_atom_read(const uint8_t* buffer, std::size_t size, std::size_t* offset, PbAtom* atom) {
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
