#include <cstring>

#include "extensions/protobuf/pb_convert.h"
#include "extensions/protobuf/pb_rmessage.h"

namespace {

// The most elements a packed payload of the type can hold: every varint ends in a byte below
// 0x80 except one that runs ten bytes without ending.
int packed_bound(const uint8_t* payload, std::size_t length, int32_t type) {
    switch (pb_type_wire(type)) {
        case kPbWireFixed64: return static_cast<int>(length / 8);
        case kPbWireFixed32: return static_cast<int>(length / 4);
        case kPbWireVarint: {
            // Eight bytes at a time: the ending bytes' top bits, summed by one multiplication.
            std::size_t ends = 0, i = 0;
            for (; i + 8 <= length; i += 8) {
                uint64_t word;
                std::memcpy(&word, payload + i, 8);
                ends += (((~word & 0x8080808080808080ull) >> 7) * 0x0101010101010101ull) >> 56;
            }
            for (; i < length; ++i) ends += payload[i] < 0x80;
            return static_cast<int>(ends + (length - ends) / kPbMaxVarint);
        }
        default: return 0;
    }
}

}  // namespace

// The array grows once, and elements are written straight into it.
int pb_unpack_packed(const uint8_t* payload, std::size_t length, int32_t type, PbArray* array) {
    PbValue* out = pb_array_reserve(array, packed_bound(payload, length, type));
    int written = 0;
    const int result = pb_packed_each(payload, length, type, [&](const PbValue& v) { out[written++].integer = v.integer; });
    pb_array_added(array, written);
    return result;
}

namespace {

int undeclared_kind(uint32_t wire) {
    switch (wire) {
        case kPbWireVarint: return kPbKindInteger;
        case kPbWireFixed64: return kPbKindFixed64;
        case kPbWireLength: return kPbKindBytes;
        default: return kPbKindFixed32;
    }
}

// The callback decoder hands 32-bit integer types over with a zero high word.
bool is_narrow(int32_t type) {
    return type == kPbInt32 || type == kPbUint32 || type == kPbBool || type == kPbFixed32 ||
           type == kPbSfixed32 || type == kPbEnum;
}

PbSlice payload_slice(const uint8_t* buffer, const PbAtom& atom) {
    return PbSlice{reinterpret_cast<const char*>(buffer + atom.range.begin),
                   static_cast<int32_t>(atom.range.end - atom.range.begin)};
}

// One declared field's atom; false ends the decode.
bool decode_field(const PbField* field, const PbAtom& atom, const uint8_t* buffer,
                  PbDecodeCallback callback, void* user) {
    const uint32_t wire = atom.key & 7;
    const int base_kind = pb_type_kind(field->type);
    const bool repeated = field->label >= kPbRepeated;
    const int kind = repeated && base_kind != kPbKindInvalid ? base_kind + kPbKindRepeated : base_kind;
    const char* type_name = base_kind == kPbKindMessage || base_kind == kPbKindEnum ? field->type_name
                                                                                  : pb_kind_name(base_kind);
    const int32_t number = field->number;
    PbValue v;
    if (field->type == kPbGroup) return true;
    if (base_kind == kPbKindInvalid) {
        v.integer = atom.integer;
        callback(user, kind, type_name, &v, number, field->name);
        return true;
    }
    if (repeated && wire == kPbWireLength && pb_type_packable(field->type)) {
        const uint64_t mask = is_narrow(field->type) ? 0xffffffffu : ~uint64_t{0};
        const char* name = field->name;
        // Only the 8 bytes the element was read into are copied: a whole-cell copy would load
        // more than was just stored, which stalls the loop.
        const int count = pb_packed_each(buffer + atom.range.begin, atom.range.end - atom.range.begin,
                                         field->type, [&](const PbValue& value) {
                                             PbValue element;
                                             element.integer = value.integer & mask;
                                             callback(user, kind, type_name, &element, number, name);
                                         });
        return count >= 0;
    }
    if (pb_type_wire(field->type) == kPbWireLength) {
        if (wire != kPbWireLength) return false;
        v.slice = payload_slice(buffer, atom);
    } else {
        if (!pb_convert_number(field->type, atom, &v)) return false;
        if (is_narrow(field->type)) v.integer &= 0xffffffffu;
    }
    callback(user, kind, type_name, &v, number, field->name);
    return true;
}

}  // namespace

int pb_decode(PbEnv* env, const char* type_name, PbSlice buffer, PbDecodeCallback callback, void* user) {
    const PbMessageType* type = pb_env_find_message(env, type_name);
    if (!type) {
        env->last_error = "Proto not found";
        return -1;
    }
    if (buffer.length < 0 || (buffer.length > 0 && !buffer.data)) {
        env->last_error = "decode context error";
        return -1;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data);
    const auto size = static_cast<std::size_t>(buffer.length);
    if (size == 0) return 0;

    // The buffer is cut whole before any callback, so a malformed message reports nothing. The
    // first atoms are kept in room on the stack; those of a longer message are read again
    // after the check, so that no message of any size needs an allocation.
    PbAtom kept[kPbAtomInline];
    int count = 0;
    std::size_t offset = 0;
    for (; offset < size && count < kPbAtomInline; ++count) {
        if (!pb_atom_read(bytes, size, &offset, &kept[count])) {
            env->last_error = "decode context error";
            return -count - 1;
        }
    }
    std::size_t rest = offset;
    PbAtom atom;
    for (; offset < size; ++count) {
        if (!pb_atom_read(bytes, size, &offset, &atom)) {
            env->last_error = "decode context error";
            return -count - 1;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (i < kPbAtomInline) atom = kept[i];
        else pb_atom_read(bytes, size, &rest, &atom);
        const PbField* field = pb_message_field_by_number(type, static_cast<int32_t>(atom.key >> 3));
        if (!field) {
            const int kind = undeclared_kind(atom.key & 7);
            PbValue v;
            if ((atom.key & 7) == kPbWireLength) v.slice = payload_slice(bytes, atom);
            else v.integer = atom.integer;
            callback(user, kind, pb_kind_name(kind), &v, static_cast<int32_t>(atom.key >> 3), nullptr);
            continue;
        }
        if (!decode_field(field, atom, bytes, callback, user)) return -(i + 1);
    }
    return count;
}
