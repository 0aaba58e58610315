#include "extensions/protobuf/pb_rmessage.h"

#include <cstddef>
#include <cstring>

#include "extensions/protobuf/pb_convert.h"

namespace {

// What a read message stores for one field: a single value, a single sub-message, or an array
// (of values, or of pointers to sub-messages) for repeated and packed fields.
struct ValueRecord {
    const PbField* field;
    union {
        PbValue value;
        PbReadMessage message;
        PbArray array;
    };
};

const char kEmptyText[] = "";

ValueRecord* new_record(PbHeap* heap, const PbField* field, std::size_t payload_bytes) {
    auto* record = static_cast<ValueRecord*>(pb_heap_alloc(heap, offsetof(ValueRecord, value) + payload_bytes));
    record->field = field;
    return record;
}

struct Decoder {
    PbEnv* env;
    PbHeap* heap;
};

bool decode_into(Decoder& d, PbReadMessage* out, PbMessageType* type, const uint8_t* buffer,
                 std::size_t size, int depth);

// Texts end in a zero byte: a payload that already does is used in place, others are copied.
PbSlice text_slice(PbHeap* heap, const uint8_t* payload, std::size_t length) {
    if (length > 0 && payload[length - 1] == 0) {
        return PbSlice{reinterpret_cast<const char*>(payload), static_cast<int32_t>(length)};
    }
    if (length == 0) return PbSlice{kEmptyText, 0};
    char* copy = static_cast<char*>(pb_heap_alloc(heap, length + 1));
    std::memcpy(copy, payload, length);
    copy[length] = '\0';
    return PbSlice{copy, static_cast<int32_t>(length)};
}

void set_enum(const PbField* field, PbValue* v) {
    const auto number = static_cast<int32_t>(pb_low(*v));
    std::memset(v, 0, sizeof(*v));
    v->enum_value.id = number;
    v->enum_value.name = pb_enum_name(field->enumeration, number);
}

// Reads one atom's value of a field into v; for messages into *message. False when the atom
// cannot be read as the field's type.
bool read_value(Decoder& d, const PbField* field, const PbAtom& atom, const uint8_t* buffer,
                PbValue* v, PbReadMessage* message, int depth) {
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
            if (wire != kPbWireLength || !field->message || depth >= kPbMaxDepth) return false;
            return decode_into(d, message, field->message, payload, length, depth + 1);
        case kPbEnum:
            if (!pb_convert_number(field->type, atom, v)) return false;
            set_enum(field, v);
            return true;
        default:
            return pb_convert_number(field->type, atom, v);
    }
}

void add_element(Decoder& d, ValueRecord* record, const PbAtom& atom, const uint8_t* buffer, int depth) {
    const PbField* field = record->field;
    const uint32_t wire = atom.key & 7;
    PbArray* array = &record->array;
    if (wire == kPbWireLength && pb_type_packable(field->type)) {
        const int before = array->count;
        const int added = pb_unpack_packed(buffer + atom.range.begin, atom.range.end - atom.range.begin,
                                           field->type, array);
        // Elements read before a malformed tail stay, so they get their names too.
        if (field->type == kPbEnum) {
            for (int i = before; i < array->count; ++i) set_enum(field, &array->storage[i]);
        }
        if (added <= 0) d.env->last_error = "Unpack packed field error";
        return;
    }
    PbValue v;
    if (field->type == kPbMessage) {
        auto* message = static_cast<PbReadMessage*>(pb_heap_alloc(d.heap, sizeof(PbReadMessage)));
        if (!read_value(d, field, atom, buffer, &v, message, depth)) return;
        v.pointers.first = message;
        v.pointers.second = nullptr;
    } else if (!read_value(d, field, atom, buffer, &v, nullptr, depth)) {
        return;
    }
    pb_array_push(array, v);
}

bool decode_into(Decoder& d, PbReadMessage* out, PbMessageType* type, const uint8_t* buffer,
                 std::size_t size, int depth) {
    out->type = nullptr;
    out->values = nullptr;
    out->heap = d.heap;
    out->owns_heap = false;
    if (size == 0) {
        out->type = type;
        return true;
    }
    // The buffer is cut whole before any field is read, so a malformed message stores nothing.
    // The first atoms are kept in room on the stack; those of a longer message are read again
    // afterwards, so that no message of any size needs an allocation for its atoms.
    PbAtom kept[kPbAtomInline];
    int count = 0;
    std::size_t offset = 0;
    for (; offset < size && count < kPbAtomInline; ++count) {
        if (!pb_atom_read(buffer, size, &offset, &kept[count])) {
            d.env->last_error = "rmessage decode context error";
            return false;
        }
    }
    std::size_t rest = offset;
    PbAtom atom;
    for (; offset < size; ++count) {
        if (!pb_atom_read(buffer, size, &offset, &atom)) {
            d.env->last_error = "rmessage decode context error";
            return false;
        }
    }
    // No more distinct fields than the type declares: the map never grows while decoding.
    const std::size_t fields = type->by_name->count;
    out->values = pb_namemap_new(static_cast<std::size_t>(count) < fields ? static_cast<std::size_t>(count) : fields, d.heap);
    for (int i = 0; i < count; ++i) {
        if (i < kPbAtomInline) atom = kept[i];
        else pb_atom_read(buffer, size, &rest, &atom);
        const PbField* field = pb_message_field_by_number(type, static_cast<int32_t>(atom.key >> 3));
        if (!field) continue;
        if (field->label >= kPbRepeated) {
            auto* record = static_cast<ValueRecord*>(
                pb_namemap_find_hashed(out->values, field->name, field->name_hash));
            const bool fresh = record == nullptr;
            if (fresh) {
                record = new_record(d.heap, field, sizeof(PbArray));
                pb_array_init_on_heap(&record->array, d.heap);
            }
            add_element(d, record, atom, buffer, depth);
            if (record->array.count == 0) {
                d.env->last_error = field->label == kPbPacked ? "rmessage decode packed data error"
                                                              : "rmessage decode repeated data error";
            } else if (fresh) {
                pb_namemap_insert_hashed(out->values, field->name, field->name_hash, record);
            }
            continue;
        }
        const bool is_message = field->type == kPbMessage;
        ValueRecord* record = new_record(d.heap, field, is_message ? sizeof(PbReadMessage) : sizeof(PbValue));
        if (!read_value(d, field, atom, buffer, &record->value, &record->message, depth)) {
            d.env->last_error = "rmessage decode data error";
            continue;
        }
        // A single field sent more than once answers its last value, as protobuf parsers do.
        *pb_namemap_slot_hashed(out->values, field->name, field->name_hash) = record;
    }
    out->type = type;
    return true;
}

ValueRecord* find_record(const PbReadMessage* message, const char* key) {
    return static_cast<ValueRecord*>(pb_namemap_find(message->values, key));
}

// The cell a query reads: the stored value, an array element, or null for the field's default.
const PbValue* query_cell(const ValueRecord* record, int index) {
    if (!record) return nullptr;
    if (record->field->label < kPbRepeated) return &record->value;
    if (index < 0 || index >= record->array.count) return nullptr;
    return &record->array.storage[index];
}

const PbField* query_field(const PbReadMessage* message, const ValueRecord* record, const char* key) {
    if (record) return record->field;
    return message->type ? pb_message_field(message->type, key) : nullptr;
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
    PbReadMessage decoded;
    if (!decode_into(d, &decoded, type, bytes, size, 0)) {
        pb_heap_delete(heap);
        return nullptr;
    }
    auto* message = static_cast<PbReadMessage*>(pb_heap_alloc(heap, sizeof(PbReadMessage)));
    *message = decoded;
    message->owns_heap = true;
    return message;
}

void pb_rmessage_delete(PbReadMessage* message) {
    if (message && message->owns_heap) pb_heap_delete(message->heap);
}

PbReadMessage* pb_message_default(PbMessageType* type) {
    if (!type->default_message) {
        auto* message = static_cast<PbReadMessage*>(pb_malloc(sizeof(PbReadMessage)));
        *message = PbReadMessage{type, nullptr, nullptr, false};
        type->default_message = message;
    }
    return type->default_message;
}

uint32_t pb_rmessage_integer(PbReadMessage* message, const char* key, int index, uint32_t* high) {
    const ValueRecord* record = find_record(message, key);
    const PbField* field = query_field(message, record, key);
    uint32_t low = 0, hi = 0;
    if (field) {
        const int wire = pb_type_wire(field->type);
        if (wire != kPbWireLength && wire >= 0 && field->type != kPbDouble && field->type != kPbFloat) {
            const PbValue* cell = query_cell(record, index);
            const PbValue& v = cell ? *cell : field->default_value;
            if (field->type == kPbEnum) {
                low = static_cast<uint32_t>(v.enum_value.id);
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
    const ValueRecord* record = find_record(message, key);
    const PbField* field = query_field(message, record, key);
    if (!field || (field->type != kPbDouble && field->type != kPbFloat)) return 0.0;
    const PbValue* cell = query_cell(record, index);
    return cell ? cell->real : field->default_value.real;
}

const char* pb_rmessage_string(PbReadMessage* message, const char* key, int index, int* length) {
    const ValueRecord* record = find_record(message, key);
    const PbField* field = query_field(message, record, key);
    const char* text = kEmptyText;
    int size = 0;
    if (field) {
        const PbValue* cell = query_cell(record, index);
        const PbValue& v = cell ? *cell : field->default_value;
        if (field->type == kPbString || field->type == kPbBytes) {
            if (v.slice.data) {
                text = v.slice.data;
                size = v.slice.length;
            }
        } else if (field->type == kPbEnum && v.enum_value.name) {
            text = v.enum_value.name;
            size = static_cast<int>(std::strlen(text));
        }
    }
    if (length) *length = size;
    return text;
}

PbReadMessage* pb_rmessage_message(PbReadMessage* message, const char* key, int index) {
    ValueRecord* record = find_record(message, key);
    const PbField* field = query_field(message, record, key);
    if (!field || field->type != kPbMessage || !field->message) {
        if (message->type) message->type->env->last_error = "Invalid key for sub-message";
        return nullptr;
    }
    if (record) {
        if (field->label < kPbRepeated) return &record->message;
        if (index >= 0 && index < record->array.count) {
            return static_cast<PbReadMessage*>(record->array.storage[index].pointers.first);
        }
    }
    return pb_message_default(field->message);
}

int pb_rmessage_size(PbReadMessage* message, const char* key) {
    const ValueRecord* record = find_record(message, key);
    if (!record) return 0;
    return record->field->label >= kPbRepeated ? record->array.count : 1;
}
