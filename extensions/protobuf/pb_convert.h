#pragma once

#include <cstddef>
#include <cstdint>

#include "extensions/protobuf/pb_schema.h"
#include "extensions/protobuf/pb_wire.h"

// True for the field types whose repeated values may travel packed.
inline bool pb_type_packable(int32_t type) {
    const int wire = pb_type_wire(type);
    return wire == kPbWireVarint || wire == kPbWireFixed64 || wire == kPbWireFixed32;
}

// Reads a numeric atom of a field type as the readers store it (reals as doubles, sint
// zigzag-decoded, everything else as read). False when the atom's wire type is not the type's:
// such an atom holds neither that number nor payload offsets to be read as one.
inline bool pb_convert_number(int32_t type, const PbAtom& atom, PbValue* out) {
    const int wire = pb_type_wire(type);
    if (wire < 0 || wire == kPbWireLength || static_cast<uint32_t>(wire) != (atom.key & 7)) return false;
    out->integer = atom.integer;
    switch (type) {
        case kPbFloat: out->real = pb_bits_to_float(static_cast<uint32_t>(atom.integer)); break;
        case kPbSint32: pb_zigzag_decode32(out); break;
        case kPbSint64: pb_zigzag_decode64(out); break;
        default: break;
    }
    return true;
}

// Walks the elements of a packed payload, handing each value to `sink`. The element count, or
// -1 for a malformed payload or a type that cannot be packed.
template <typename Sink>
int pb_packed_each(const uint8_t* payload, std::size_t length, int32_t type, Sink&& sink) {
    PbValue v;
    int count = 0;
    switch (type) {
        case kPbDouble: case kPbFixed64: case kPbSfixed64:
            if (length % 8) return -1;
            for (std::size_t at = 0; at < length; at += 8, ++count) {
                v.integer = pb_read_fixed64(payload + at);
                sink(v);
            }
            return count;
        case kPbFloat: case kPbFixed32: case kPbSfixed32:
            if (length % 4) return -1;
            for (std::size_t at = 0; at < length; at += 4, ++count) {
                const uint32_t bits = pb_read_fixed32(payload + at);
                if (type == kPbFloat) v.real = pb_bits_to_float(bits);
                else v.integer = bits;
                sink(v);
            }
            return count;
        case kPbString: case kPbGroup: case kPbMessage: case kPbBytes:
            return -1;
        default: {
            auto emit = [&] {
                if (type == kPbSint32) pb_zigzag_decode32(&v);
                else if (type == kPbSint64) pb_zigzag_decode64(&v);
                sink(v);
            };
            std::size_t at = 0;
            // While ten bytes remain no varint can run past the end: no bound checks.
            for (; at + kPbMaxVarint <= length; ++count) {
                at += static_cast<std::size_t>(pb_varint_decode(payload + at, &v));
                emit();
            }
            for (; at < length; ++count) {
                const int used = pb_varint_decode_bounded(payload + at, length - at, &v);
                if (used == 0) return -1;
                at += static_cast<std::size_t>(used);
                emit();
            }
            return count;
        }
    }
}
