/*
 * Encodes a record into a caller's fixed buffer, going through the pattern's entries in field
 * number order. An entry is written as one packed block, as one tagged value per array element, or
 * as a single value widened to a PbValue cell, so that array elements and plain slots share one
 * writer. All writers advance the same Output and ask it for room before they write. The first
 * negative result ends the work and leaves output->length as it was, though bytes may already be
 * in the buffer.
 */
#include <cstring>

#include "extensions/protobuf/pb_pattern.h"
#include "extensions/protobuf/pb_wire.h"

namespace {

// pos must not pass end: the difference is cast to an unsigned type, so a negative one would look
// like plenty of room.
struct Output {
    uint8_t* pos;
    uint8_t* end;
    bool room(std::size_t n) const { return static_cast<std::size_t>(end - pos) >= n; }
};

// Copying bytes lets a slot lie at an offset that is not aligned for T, which offsets given by a
// caller may be.
template <typename T>
T load(const char* slot) {
    T value;
    std::memcpy(&value, slot, sizeof(T));
    return value;
}

// The slot's value as an 8-byte cell.
PbValue widen(const PbPatternEntry& e, const char* slot) {
    PbValue v;
    // Clears the integer first, so a slot type outside the cases yields 0.
    v.integer = 0;
    switch (e.slot_type) {
        case kPbSlotInt32: v.integer = load<uint32_t>(slot); break;
        case kPbSlotInt64: v.integer = load<uint64_t>(slot); break;
        case kPbSlotDouble: v.real = load<double>(slot); break;
        // A float becomes a double here; write_value narrows it again for a float field.
        case kPbSlotFloat: v.real = load<float>(slot); break;
        case kPbSlotBool: case kPbSlotInt8: v.integer = load<uint8_t>(slot); break;
        case kPbSlotInt16: v.integer = load<uint16_t>(slot); break;
        case kPbSlotSlice: v.slice = load<PbSlice>(slot); break;
        default: break;
    }
    return v;
}

// Decides whether pb_pattern_pack may leave out an optional field.
bool is_default(const PbPatternEntry& e, const char* slot) {
    const PbValue& d = e.default_value;
    switch (e.slot_type) {
        case kPbSlotInt32: return load<uint32_t>(slot) == pb_low(d);
        case kPbSlotInt64: return load<uint64_t>(slot) == d.integer;
        case kPbSlotDouble: return load<double>(slot) == d.real;
        case kPbSlotFloat: return static_cast<double>(load<float>(slot)) == d.real;
        case kPbSlotBool: return (load<uint8_t>(slot) != 0) == (d.integer != 0);
        case kPbSlotInt8: return load<uint8_t>(slot) == static_cast<uint8_t>(d.integer);
        case kPbSlotInt16: return load<uint16_t>(slot) == static_cast<uint16_t>(d.integer);
        case kPbSlotSlice: {
            const PbSlice s = load<PbSlice>(slot);
            if (e.type == kPbString) {
                const char* text = d.slice.data ? d.slice.data : "";
                // A slice without data counts as the empty text, so it is the default only if the
                // default is empty too. Otherwise the field is written with length 0.
                if (!s.data) return text[0] == '\0';
                if (s.length <= 0) return std::strcmp(s.data, text) == 0;
                // Lengths are compared first, so memcmp doesn't read past the end of the default
                // text.
                return s.length == d.slice.length && std::memcmp(s.data, text, static_cast<std::size_t>(s.length)) == 0;
            }
            // For bytes only a missing block is left out: an empty slice with a data pointer is
            // written, and the schema's default is not consulted.
            if (e.type == kPbBytes) return s.data == nullptr;
            // A message is never a default, so an optional one is written even when its slice is
            // empty.
            return false;
        }
        default: return false;
    }
}

// The bytes a slice stands for; false when it cannot be encoded.
bool slice_bytes(int32_t type, const PbSlice& s, std::size_t* length) {
    if (!s.data) {
        *length = 0;
        // No data with a length other than 0 contradicts itself and cannot be encoded.
        return s.length == 0;
    }
    // The text "abc" takes 3 bytes with length 0 and 4 with length -1; any lower length is
    // refused.
    if (type == kPbString && s.length <= 0) {
        // A zero-terminated text; -1 also takes its terminating zero byte.
        if (s.length < -1) return false;
        *length = std::strlen(s.data) + static_cast<std::size_t>(-s.length);
        return *length <= kPbMaxBuffer;
    }
    // Bytes and messages may contain zero bytes, so their length must be given and the negative
    // forms don't apply.
    if (s.length < 0) return false;
    *length = static_cast<std::size_t>(s.length);
    return true;
}

int write_tag(Output& out, int32_t number, uint32_t wire) {
    // A 32-bit varint takes at most 5 bytes, and that much is asked for even when the tag needs
    // one. Packing can therefore report no room although the exact bytes would fit, so callers
    // should allow some slack.
    if (!out.room(5)) return kPbPackNoRoom;
    out.pos += pb_varint_encode32(static_cast<uint32_t>(number) << 3 | wire, out.pos);
    return 0;
}

// Writes one value with its tag; 0, or a negative pack result.
int write_value(Output& out, const PbPatternEntry& e, const PbValue& v) {
    const int wire = pb_type_wire(e.type);
    // A type without a wire form writes nothing and counts as success.
    if (wire < 0) return 0;
    if (int r = write_tag(out, e.number, static_cast<uint32_t>(wire))) return r;
    const uint32_t low = pb_low(v), high = pb_high(v);
    switch (e.type) {
        case kPbDouble:
            if (!out.room(8)) return kPbPackNoRoom;
            pb_write_double(out.pos, v.real);
            out.pos += 8;
            return 0;
        case kPbFloat:
            if (!out.room(4)) return kPbPackNoRoom;
            pb_write_float(out.pos, static_cast<float>(v.real));
            out.pos += 4;
            return 0;
        case kPbFixed64: case kPbSfixed64:
            if (!out.room(8)) return kPbPackNoRoom;
            pb_write_fixed64(out.pos, low, high);
            out.pos += 8;
            return 0;
        case kPbFixed32: case kPbSfixed32:
            if (!out.room(4)) return kPbPackNoRoom;
            pb_write_fixed32(out.pos, low);
            out.pos += 4;
            return 0;
        case kPbString: case kPbBytes: case kPbMessage: {
            std::size_t length;
            // The tag is already in the buffer at this point, which does no harm because the
            // failure ends the whole packing.
            if (!slice_bytes(e.type, v.slice, &length)) return kPbPackInvalid;
            // Reserves the longest length prefix, 5 bytes, together with the payload.
            if (!out.room(5) || !out.room(5 + length)) return kPbPackNoRoom;
            out.pos += pb_varint_encode32(static_cast<uint32_t>(length), out.pos);
            if (length) std::memcpy(out.pos, v.slice.data, length);
            out.pos += length;
            return 0;
        }
        default:
            break;
    }
    // What remains is encoded as a varint, so one check for the longest form covers all the cases
    // below.
    if (!out.room(kPbMaxVarint)) return kPbPackNoRoom;
    switch (e.type) {
        case kPbBool: case kPbUint32: case kPbEnum: out.pos += pb_varint_encode32(low, out.pos); break;
        case kPbSint32: out.pos += pb_zigzag_encode32(static_cast<int32_t>(low), out.pos); break;
        case kPbSint64: out.pos += pb_zigzag_encode64(static_cast<int64_t>(v.integer), out.pos); break;
        default: out.pos += pb_varint_encode64(low, high, out.pos); break;
    }
    return 0;
}

// Writes one tag, one byte length and then the elements without tags. An empty array writes
// nothing at all, not even the tag.
int write_packed(Output& out, const PbPatternEntry& e, const PbArray& array) {
    if (array.count == 0) return 0;
    const int wire = pb_type_wire(e.type);
    // Elements that carry their own length cannot be packed.
    if (wire == kPbWireLength || wire < 0) return kPbPackInvalid;
    if (int r = write_tag(out, e.number, kPbWireLength)) return r;
    const auto count = static_cast<std::size_t>(array.count);
    if (wire != kPbWireVarint) {
        // With fixed widths the length is known before any element is written: 3 doubles make 24
        // bytes.
        const std::size_t width = wire == kPbWireFixed64 ? 8 : 4;
        if (!out.room(5) || !out.room(5 + width * count)) return kPbPackNoRoom;
        out.pos += pb_varint_encode32(static_cast<uint32_t>(width * count), out.pos);
        for (std::size_t i = 0; i < count; ++i) {
            const PbValue& v = array.storage[i];
            if (e.type == kPbDouble) pb_write_double(out.pos, v.real);
            else if (e.type == kPbFloat) pb_write_float(out.pos, static_cast<float>(v.real));
            else if (width == 8) pb_write_fixed64(out.pos, pb_low(v), pb_high(v));
            else pb_write_fixed32(out.pos, pb_low(v));
            out.pos += width;
        }
        return 0;
    }
    // A provisional length of count, then the true length written in place.
    const int provisional = pb_varint_size64(count);
    if (!out.room(static_cast<std::size_t>(provisional))) return kPbPackNoRoom;
    uint8_t* length_at = out.pos;
    out.pos += provisional;
    uint8_t* payload = out.pos;
    for (std::size_t i = 0; i < count; ++i) {
        const PbValue& v = array.storage[i];
        // Asks for the longest varint before each element, so the last ones may be refused
        // although their actual bytes would fit.
        if (!out.room(kPbMaxVarint)) return kPbPackNoRoom;
        switch (e.type) {
            case kPbBool: case kPbUint32: case kPbEnum: out.pos += pb_varint_encode32(pb_low(v), out.pos); break;
            case kPbSint32: out.pos += pb_zigzag_encode32(static_cast<int32_t>(pb_low(v)), out.pos); break;
            case kPbSint64: out.pos += pb_zigzag_encode64(static_cast<int64_t>(v.integer), out.pos); break;
            default: out.pos += pb_varint_encode64(pb_low(v), pb_high(v), out.pos); break;
        }
    }
    const std::size_t length = static_cast<std::size_t>(out.pos - payload);
    const int actual = pb_varint_size64(length);
    // For 100 elements of 2 bytes each, count needs a 1-byte prefix but the 200 payload bytes need
    // 2, so the payload moves up by 1.
    if (actual != provisional) {
        const std::size_t shift = static_cast<std::size_t>(actual - provisional);
        if (!out.room(shift)) return kPbPackNoRoom;
        // The ranges overlap, hence memmove. The move must come before the prefix is written, or
        // the longer prefix would overwrite the first payload bytes.
        std::memmove(payload + shift, payload, length);
        out.pos += shift;
    }
    pb_varint_encode32(static_cast<uint32_t>(length), length_at);
    return 0;
}

}  // namespace

int pb_pattern_pack(const PbPattern* pattern, const void* record, PbSlice* output) {
    // A missing buffer reports no room, so a caller that grows and retries needs no special first
    // step.
    if (!output->data || output->length < 0) return kPbPackNoRoom;
    auto* begin = reinterpret_cast<uint8_t*>(const_cast<char*>(output->data));
    Output out{begin, begin + output->length};
    const char* base = static_cast<const char*>(record);
    for (int i = 0; i < pattern->count; ++i) {
        const PbPatternEntry& e = pattern->entries[i];
        const char* slot = base + e.offset;
        int r = 0;
        if (e.slot_type == kPbSlotPackedArray) {
            // Array slots are used in place rather than copied, so their offsets must be aligned
            // for PbArray.
            r = write_packed(out, e, *reinterpret_cast<const PbArray*>(slot));
        } else if (e.slot_type == kPbSlotArray) {
            const auto* array = reinterpret_cast<const PbArray*>(slot);
            for (int k = 0; k < array->count && r == 0; ++k) r = write_value(out, e, array->storage[k]);
        } else if (e.label != kPbOptional || !is_default(e, slot)) {
            // Required fields get here even when they hold their default; optional ones only when
            // they differ from it.
            r = write_value(out, e, widen(e, slot));
        }
        if (r < 0) return r;
    }
    const auto written = static_cast<int32_t>(out.pos - begin);
    // 0 is a success that filled the buffer exactly: with a capacity of 64 and 10 bytes written
    // the result is 54.
    const int free_bytes = output->length - written;
    output->length = written;
    return free_bytes;
}
