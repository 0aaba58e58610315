#include "extensions/protobuf/pb_rmessage.h"

#include <cstddef>
#include <cstring>

#include "extensions/protobuf/pb_convert.h"
#include "extensions/protobuf/pb_rmessage_table.h"

// What a read message holds for one field place: the field its value was read as (null while
// the message has none), and a single value, the sub-message (pointers.first) or, for repeated
// and packed fields, the PbArray of values or of sub-message pointers (pointers.first).
struct PbReadSlot {
    const PbField* field;
    PbValue value;
};

namespace {

const char kEmptyText[] = "";

struct Decoder {
    PbEnv* env;
    PbHeap* heap;
};

PbReadMessage* decode_message(Decoder& d, PbMessageType* type, const uint8_t* buffer, std::size_t size, int depth);

// Copies a short text without a library call: two overlapping moves cover any length in a
// range.
inline void copy_short(char* out, const uint8_t* in, std::size_t length) {
    if (length >= 8) {
        std::memcpy(out, in, 8);
        std::memcpy(out + length - 8, in + length - 8, 8);
    } else if (length >= 4) {
        std::memcpy(out, in, 4);
        std::memcpy(out + length - 4, in + length - 4, 4);
    } else {
        for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<char>(in[i]);
    }
}

// Texts end in a zero byte: a payload that already does is used in place, others are copied.
inline PbSlice text_slice(PbHeap* heap, const uint8_t* payload, std::size_t length) {
    if (length == 0) return PbSlice{kEmptyText, 0};
    if (payload[length - 1] == 0) return PbSlice{reinterpret_cast<const char*>(payload), static_cast<int32_t>(length)};
    char* copy = static_cast<char*>(pb_heap_alloc(heap, length + 1));
    if (length <= 16) copy_short(copy, payload, length);
    else std::memcpy(copy, payload, length);
    copy[length] = '\0';
    return PbSlice{copy, static_cast<int32_t>(length)};
}

// A sub-message's payload decoded into a message of its own, or null when it cannot be.
// Out of line: it recurses, and the readers that call it stay small enough to inline.
[[gnu::noinline]] PbReadMessage* read_message(Decoder& d, const PbField* field, const uint8_t* payload,
                                              std::size_t length, int depth) {
    if (!field->message || depth >= kPbMaxDepth) return nullptr;
    return decode_message(d, field->message, payload, length, depth + 1);
}

// Reads one atom's value of a field into v: a number as read (an enum's name is looked up
// when asked for), a slice, or the decoded sub-message. False when the atom cannot be read as
// the field's type.
inline bool read_value(Decoder& d, const PbField* field, const PbAtom& atom, const uint8_t* buffer, PbValue* v,
                       int depth) {
    const uint32_t wire = atom.key & 7;
    const uint8_t* payload = buffer + atom.range.begin;
    const std::size_t length = atom.range.end - atom.range.begin;
    switch (field->type) {
        case kPbString:
            if (wire != kPbWireLength) return false;
            v->slice = text_slice(d.heap, payload, length);
            return true;
        case kPbBytes:
            if (wire != kPbWireLength) return false;
            v->slice = PbSlice{reinterpret_cast<const char*>(payload), static_cast<int32_t>(length)};
            return true;
        case kPbMessage:
            if (wire != kPbWireLength) return false;
            v->pointers.first = read_message(d, field, payload, length, depth);
            v->pointers.second = nullptr;
            return v->pointers.first != nullptr;
        default:
            return pb_convert_number(field->type, atom, v);
    }
}

// Adds an atom's values to a repeated field's list. A list once started keeps the field it
// was started as, so its cells stay of one kind.
void add_repeated(Decoder& d, const PbField* field, PbReadSlot* slot, const PbAtom& atom, const uint8_t* buffer,
                  int depth) {
    const bool fresh = !slot->field || slot->field->label < kPbRepeated;
    PbArray* array;
    if (fresh) {
        array = static_cast<PbArray*>(pb_heap_alloc(d.heap, sizeof(PbArray)));
        pb_array_init_on_heap(array, d.heap);
    } else {
        field = slot->field;
        array = static_cast<PbArray*>(slot->value.pointers.first);
    }
    if ((atom.key & 7) == kPbWireLength && pb_type_packable(field->type)) {
        // Elements read before a malformed tail stay.
        if (pb_unpack_packed(buffer + atom.range.begin, atom.range.end - atom.range.begin, field->type, array) <= 0) {
            d.env->last_error = "Unpack packed field error";
        }
    } else {
        PbValue v;
        if (read_value(d, field, atom, buffer, &v, depth)) pb_array_push(array, v);
    }
    if (array->count == 0) {
        d.env->last_error = field->label == kPbPacked ? "rmessage decode packed data error"
                                                      : "rmessage decode repeated data error";
    } else if (fresh) {
        slot->field = field;
        slot->value.pointers.first = array;
    }
}

// The general path for one atom: repeated fields, atoms with another wire type than their
// field's, and types without an operation of their own.
void read_field(Decoder& d, const PbField* field, PbReadSlot* slot, const PbAtom& atom, const uint8_t* buffer,
                int depth) {
    if (field->label >= kPbRepeated) {
        add_repeated(d, field, slot, atom, buffer, depth);
        return;
    }
    PbValue v;
    if (!read_value(d, field, atom, buffer, &v, depth)) {
        d.env->last_error = "rmessage decode data error";
        return;
    }
    // A single field sent more than once answers its last value, as protobuf parsers do.
    slot->field = field;
    slot->value = v;
}

// A length-delimited payload at p, of `left` readable bytes: its bytes used by the length
// (0 when malformed) and its length.
inline int read_length(const uint8_t* p, std::size_t left, std::size_t* length) {
    PbValue v;
    const int used = pb_varint_decode_bounded(p, left, &v);
    if (used == 0 || pb_high(v) != 0 || pb_low(v) > left - static_cast<std::size_t>(used)) return 0;
    *length = pb_low(v);
    return used;
}

std::size_t add_element(Decoder& d, uint8_t code, const PbField* field, const uint8_t* p, std::size_t left,
                        PbReadSlot* slot, int depth);

// Reads the value of an atom whose field has an operation of its own and whose wire type is
// the field's, as pb_atom_read would read it, straight into a slot (a malformed atom fails the
// whole message, so what it leaves there is never read); the bytes used, 0 when malformed. A
// sub-message that cannot be decoded leaves the slot as it was; for a single field, that is
// an error of its own.
template <bool kElement>
[[gnu::always_inline]] inline std::size_t read_op(Decoder& d, uint8_t code, const PbField* field, const uint8_t* p,
                                                  std::size_t left, PbReadSlot* slot, int depth) {
    PbValue* v = &slot->value;
    int used;
    std::size_t length = 0;
    switch (code) {
        case kPbReadFixed64:
            if (left < 8) return 0;
            v->integer = pb_read_fixed64(p);
            slot->field = field;
            return 8;
        case kPbReadFixed32:
            if (left < 4) return 0;
            v->integer = pb_read_fixed32(p);
            slot->field = field;
            return 4;
        case kPbReadFloat:
            if (left < 4) return 0;
            v->real = pb_bits_to_float(pb_read_fixed32(p));
            slot->field = field;
            return 4;
        case kPbReadString:
            used = read_length(p, left, &length);
            if (!used) return 0;
            v->slice = text_slice(d.heap, p + used, length);
            slot->field = field;
            return used + length;
        case kPbReadBytes:
            used = read_length(p, left, &length);
            if (!used) return 0;
            v->slice = PbSlice{reinterpret_cast<const char*>(p + used), static_cast<int32_t>(length)};
            slot->field = field;
            return used + length;
        case kPbReadMessage: {
            used = read_length(p, left, &length);
            if (!used) return 0;
            PbReadMessage* message = read_message(d, field, p + used, length, depth);
            if (message) {
                v->pointers.first = message;
                v->pointers.second = nullptr;
                slot->field = field;
            } else if (!kElement) {
                d.env->last_error = "rmessage decode data error";
            }
            return used + length;
        }
        case kPbReadVarint:
        case kPbReadZigzag32:
        case kPbReadZigzag64:
            // Values are longer than keys (a negative int32 takes ten bytes): past the first
            // two bytes, a word at a time.
            if (left >= kPbMaxVarint && (p[0] & p[1]) >= 0x80) used = pb_varint_decode_word(p, v);
            else used = pb_varint_decode_bounded(p, left, v);
            if (code == kPbReadZigzag32) pb_zigzag_decode32(v);
            else if (code == kPbReadZigzag64) pb_zigzag_decode64(v);
            slot->field = field;
            return static_cast<std::size_t>(used);
        default:
            return kElement ? 0 : add_element(d, code, field, p, left, slot, depth);
    }
}

// One element of a repeated field (code: the element's code plus kPbReadList), as the general
// path would add it; 0 for the general path to decide when the slot holds another field's
// value. Out of line, so that the loop over single fields stays small.
[[gnu::noinline]] std::size_t add_element(Decoder& d, uint8_t code, const PbField* field, const uint8_t* p,
                                          std::size_t left, PbReadSlot* slot, int depth) {
    if (slot->field && slot->field != field) return 0;
    PbReadSlot element;
    element.field = nullptr;
    const std::size_t used = read_op<true>(d, static_cast<uint8_t>(code - kPbReadList), field, p, left, &element, depth);
    if (used == 0) return 0;
    if (!element.field) {
        if (!slot->field) {
            d.env->last_error = field->label == kPbPacked ? "rmessage decode packed data error"
                                                          : "rmessage decode repeated data error";
        }
        return used;
    }
    if (!slot->field) {
        auto* array = static_cast<PbArray*>(pb_heap_alloc(d.heap, sizeof(PbArray)));
        pb_array_init_on_heap(array, d.heap);
        slot->field = field;
        slot->value.pointers.first = array;
    }
    pb_array_push(static_cast<PbArray*>(slot->value.pointers.first), element.value);
    return used;
}

// Reads the buffer in one pass, each field stored as its atom is read. A malformed atom fails
// the whole message, whose heap blocks are then simply never used: a malformed message (or
// sub-message) yields nothing that could be queried.
PbReadMessage* decode_message(Decoder& d, PbMessageType* type, const uint8_t* buffer, std::size_t size, int depth) {
    const PbReadTable* table = pb_read_table(type);
    // An empty message (a present but empty sub-message, say) needs no slots: it answers
    // defaults, and its two bytes on the wire do not cost a slot per declared field.
    const int32_t count = size > 0 ? type->field_count : 0;
    const std::size_t slot_bytes = sizeof(PbReadSlot) * static_cast<std::size_t>(count);
    auto* message = static_cast<PbReadMessage*>(pb_heap_alloc(d.heap, sizeof(PbReadMessage) + slot_bytes));
    auto* slots = reinterpret_cast<PbReadSlot*>(message + 1);
    std::memset(slots, 0, slot_bytes);
    *message = PbReadMessage{type, slots, count, false, d.heap};
    std::size_t offset = 0;
    while (offset < size) {
        PbValue key;
        const int key_bytes = pb_varint_decode_bounded(buffer + offset, size - offset, &key);
        const uint32_t number = pb_low(key) >> 3;
        if (key_bytes != 0 && pb_high(key) == 0 && number < table->count &&
            table->ops[number].wire == (pb_low(key) & 7)) {
            const PbReadOp& op = table->ops[number];
            const std::size_t at = offset + static_cast<std::size_t>(key_bytes);
            const std::size_t used = read_op<false>(d, op.code, op.field, buffer + at, size - at, &slots[op.index], depth);
            if (used != 0) {
                offset = at + used;
                continue;
            }
        }
        PbAtom atom;
        if (!pb_atom_read(buffer, size, &offset, &atom)) break;
        const PbField* field = number < table->count ? table->ops[number].field
                                                     : pb_message_field_by_number(type, static_cast<int32_t>(number));
        if (field) read_field(d, field, &slots[field->index], atom, buffer, depth);
    }
    if (offset < size) {
        d.env->last_error = "rmessage decode context error";
        return nullptr;
    }
    return message;
}

// What a query by name reads: the field (the one the value was read as, when there is one)
// and the slot, null for the field's default.
struct Query {
    const PbField* field;
    const PbReadSlot* slot;
};

Query query(const PbReadMessage* message, const char* key) {
    const PbField* field = message->type ? pb_message_field(message->type, key) : nullptr;
    if (!field || field->index >= message->slot_count) return Query{field, nullptr};
    const PbReadSlot* slot = &message->slots[field->index];
    if (!slot->field) return Query{field, nullptr};
    return Query{slot->field, slot};
}

const PbArray* slot_array(const PbReadSlot* slot) {
    return static_cast<const PbArray*>(slot->value.pointers.first);
}

// The cell a query reads: the stored value, an array element, or null for the field's default.
const PbValue* query_cell(const PbReadSlot* slot, int index) {
    if (!slot) return nullptr;
    if (slot->field->label < kPbRepeated) return &slot->value;
    const PbArray* array = slot_array(slot);
    if (index < 0 || index >= array->count) return nullptr;
    return &array->storage[index];
}

}  // namespace

PbReadMessage* pb_rmessage_new(PbEnv* env, const char* type_name, PbSlice buffer, bool copy_input) {
    PbMessageType* type = pb_env_find_message(env, type_name);
    if (!type) {
        env->last_error = "Proto not found";
        return nullptr;
    }
    if (buffer.length < 0 || (buffer.length > 0 && !buffer.data)) {
        env->last_error = "rmessage decode context error";
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(buffer.length);
    // Decoded records of a small message take many times its size: a first page that holds
    // them all keeps a typical message to one allocation. Large inputs grow page by page.
    const std::size_t records = size < 65536 ? 16 * size : 2 * size;
    PbHeap* heap = pb_heap_new(copy_input ? records + size : records);
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data);
    if (copy_input && size > 0) {
        auto* copy = static_cast<uint8_t*>(pb_heap_alloc(heap, size));
        std::memcpy(copy, bytes, size);
        bytes = copy;
    }
    Decoder d{env, heap};
    PbReadMessage* message = decode_message(d, type, bytes, size, 0);
    if (!message) {
        pb_heap_delete(heap);
        return nullptr;
    }
    message->owns_heap = true;
    return message;
}

void pb_rmessage_delete(PbReadMessage* message) {
    if (message && message->owns_heap) pb_heap_delete(message->heap);
}

PbReadMessage* pb_message_default(PbMessageType* type) {
    if (!type->default_message) {
        auto* message = static_cast<PbReadMessage*>(pb_malloc(sizeof(PbReadMessage)));
        *message = PbReadMessage{type, nullptr, 0, false, nullptr};
        type->default_message = message;
    }
    return type->default_message;
}

uint32_t pb_rmessage_integer(PbReadMessage* message, const char* key, int index, uint32_t* high) {
    const Query q = query(message, key);
    uint32_t low = 0, hi = 0;
    if (q.field) {
        const int wire = pb_type_wire(q.field->type);
        if (wire != kPbWireLength && wire >= 0 && q.field->type != kPbDouble && q.field->type != kPbFloat) {
            const PbValue* cell = query_cell(q.slot, index);
            const PbValue& v = cell ? *cell : q.field->default_value;
            if (q.field->type == kPbEnum) {
                low = cell ? pb_low(v) : static_cast<uint32_t>(v.enum_value.id);
            } else {
                low = pb_low(v);
                hi = pb_high(v);
            }
        }
    }
    if (high) *high = hi;
    return low;
}

double pb_rmessage_real(PbReadMessage* message, const char* key, int index) {
    const Query q = query(message, key);
    if (!q.field || (q.field->type != kPbDouble && q.field->type != kPbFloat)) return 0.0;
    const PbValue* cell = query_cell(q.slot, index);
    return cell ? cell->real : q.field->default_value.real;
}

const char* pb_rmessage_string(PbReadMessage* message, const char* key, int index, int* length) {
    const Query q = query(message, key);
    const char* text = kEmptyText;
    int size = 0;
    if (q.field) {
        const PbValue* cell = query_cell(q.slot, index);
        const PbValue& v = cell ? *cell : q.field->default_value;
        if (q.field->type == kPbString || q.field->type == kPbBytes) {
            if (v.slice.data) {
                text = v.slice.data;
                size = v.slice.length;
            }
        } else if (q.field->type == kPbEnum) {
            const char* name = cell ? pb_enum_name(q.field->enumeration, static_cast<int32_t>(pb_low(v)))
                                    : v.enum_value.name;
            if (name) {
                text = name;
                size = static_cast<int>(std::strlen(text));
            }
        }
    }
    if (length) *length = size;
    return text;
}

PbReadMessage* pb_rmessage_message(PbReadMessage* message, const char* key, int index) {
    const Query q = query(message, key);
    if (!q.field || q.field->type != kPbMessage || !q.field->message) {
        if (message->type) message->type->env->last_error = "Invalid key for sub-message";
        return nullptr;
    }
    if (q.slot) {
        if (q.field->label < kPbRepeated) return static_cast<PbReadMessage*>(q.slot->value.pointers.first);
        const PbArray* array = slot_array(q.slot);
        if (index >= 0 && index < array->count) return static_cast<PbReadMessage*>(array->storage[index].pointers.first);
    }
    return pb_message_default(q.field->message);
}

int pb_rmessage_size(PbReadMessage* message, const char* key) {
    const Query q = query(message, key);
    if (!q.slot) return 0;
    return q.field->label >= kPbRepeated ? slot_array(q.slot)->count : 1;
}
