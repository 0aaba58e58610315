#include "extensions/protobuf/pb_wmessage.h"

#include <cstdlib>
#include <cstring>

#include "extensions/protobuf/pb_wire.h"

namespace {

constexpr std::size_t kInitialBuffer = 64;
constexpr std::size_t kFirstPage = 4096;

struct PackedEntry {
    int32_t number;
    int32_t type;
    PbArray values;
};

PbWriteMessage* new_message(PbMessageType* type, PbHeap* heap, bool top_level) {
    auto* m = static_cast<PbWriteMessage*>(pb_heap_alloc(heap, sizeof(PbWriteMessage)));
    m->type = type;
    m->start = static_cast<uint8_t*>(pb_heap_alloc(heap, kInitialBuffer));
    m->pos = m->start;
    m->end = m->start + kInitialBuffer;
    pb_array_init_on_heap(&m->subs, heap);
    m->packed = nullptr;
    m->last_packed_field = nullptr;
    m->last_packed_entry = nullptr;
    m->heap = heap;
    m->top_level = top_level;
    m->user = nullptr;
    return m;
}

// Makes room for n more bytes, doubling the capacity as often as needed.
void reserve(PbWriteMessage* m, std::size_t n) {
    const auto used = static_cast<std::size_t>(m->pos - m->start);
    std::size_t capacity = static_cast<std::size_t>(m->end - m->start);
    if (capacity - used >= n) return;
    while (capacity < used + n) capacity *= 2;
    // A message past the codec's size limit is treated like a failed allocation.
    if (capacity > kPbMaxBuffer + 1) pb_out_of_memory(capacity);
    auto* grown = static_cast<uint8_t*>(pb_heap_alloc(m->heap, capacity));
    std::memcpy(grown, m->start, used);
    m->start = grown;
    m->pos = grown + used;
    m->end = grown + capacity;
}

void put_tag(PbWriteMessage* m, int32_t number, uint32_t wire) {
    m->pos += pb_varint_encode32(static_cast<uint32_t>(number) << 3 | wire, m->pos);
}

PbEnv* env_of(PbWriteMessage* m) { return m->type->env; }

PackedEntry* packed_entry(PbWriteMessage* m, const PbField* field) {
    // Values of one packed field usually come in a run.
    if (m->last_packed_field == field) return static_cast<PackedEntry*>(m->last_packed_entry);
    if (!m->packed) m->packed = pb_namemap_new(4, m->heap);
    void** slot = pb_namemap_slot_hashed(m->packed, field->name, field->name_hash);
    if (!*slot) {
        auto* entry = static_cast<PackedEntry*>(pb_heap_alloc(m->heap, sizeof(PackedEntry)));
        entry->number = field->number;
        entry->type = field->type;
        pb_array_init_on_heap(&entry->values, m->heap);
        *slot = entry;
    }
    m->last_packed_field = field;
    m->last_packed_entry = *slot;
    return static_cast<PackedEntry*>(*slot);
}

void put_varint_element(PbWriteMessage* m, int32_t type, const PbValue& v, PbEnv* env) {
    switch (type) {
        case kPbInt64: case kPbUint64:
            m->pos += pb_varint_encode64(pb_low(v), pb_high(v), m->pos);
            break;
        case kPbInt32: case kPbBool: case kPbUint32: case kPbEnum:
            m->pos += pb_varint_encode32(pb_low(v), m->pos);
            break;
        case kPbSint32:
            m->pos += pb_zigzag_encode32(static_cast<int32_t>(pb_low(v)), m->pos);
            break;
        case kPbSint64:
            m->pos += pb_zigzag_encode64(static_cast<int64_t>(v.integer), m->pos);
            break;
        default:
            *m->pos++ = 0;
            env->last_error = "wmessage type error when pack packed";
            break;
    }
}

void write_packed(PbWriteMessage* m, const PackedEntry& entry) {
    const auto count = static_cast<std::size_t>(entry.values.count);
    const PbValue* values = entry.values.storage;
    const int wire = pb_type_wire(entry.type);
    if (wire == kPbWireFixed64 || wire == kPbWireFixed32) {
        const std::size_t width = wire == kPbWireFixed64 ? 8 : 4;
        reserve(m, 2 * kPbMaxVarint + width * count);
        put_tag(m, entry.number, kPbWireLength);
        m->pos += pb_varint_encode64(static_cast<uint32_t>(width * count), static_cast<uint32_t>((width * count) >> 32), m->pos);
        for (std::size_t i = 0; i < count; ++i) {
            if (entry.type == kPbDouble) pb_write_double(m->pos, values[i].real);
            else if (entry.type == kPbFloat) pb_write_float(m->pos, static_cast<float>(values[i].real));
            else if (width == 8) pb_write_fixed64(m->pos, pb_low(values[i]), pb_high(values[i]));
            else pb_write_fixed32(m->pos, pb_low(values[i]));
            m->pos += width;
        }
        return;
    }
    // A provisional length first; the true length replaces it once the payload is written.
    // Room for every element's worst case plus a longer length varint is reserved up front.
    reserve(m, 3 * kPbMaxVarint + kPbMaxVarint * count);
    put_tag(m, entry.number, kPbWireLength);
    const uint64_t provisional = entry.type == kPbBool ? count : 2 * count;
    uint8_t* length_at = m->pos;
    const int provisional_size = pb_varint_encode64(static_cast<uint32_t>(provisional),
                                                    static_cast<uint32_t>(provisional >> 32), length_at);
    m->pos += provisional_size;
    uint8_t* payload = m->pos;
    PbEnv* env = env_of(m);
    for (std::size_t i = 0; i < count; ++i) put_varint_element(m, entry.type, values[i], env);
    const auto length = static_cast<std::size_t>(m->pos - payload);
    const int size = pb_varint_size64(length);
    if (size != provisional_size) {
        std::memmove(length_at + size, payload, length);
        m->pos = length_at + size + length;
    }
    pb_varint_encode64(static_cast<uint32_t>(length), static_cast<uint32_t>(static_cast<uint64_t>(length) >> 32), length_at);
}

void write_packed_entries(PbWriteMessage* m) {
    if (!m->packed) return;
    for (uint32_t i = 0; i < m->packed->size; ++i) {
        if (m->packed->slots[i].value) write_packed(m, *static_cast<PackedEntry*>(m->packed->slots[i].value));
    }
}

void append_sub(PbWriteMessage* parent, const PbField* field, const PbWriteMessage* sub) {
    const auto length = static_cast<std::size_t>(sub->pos - sub->start);
    reserve(parent, 2 * kPbMaxVarint + length);
    put_tag(parent, field->number, kPbWireLength);
    parent->pos += pb_varint_encode64(static_cast<uint32_t>(length), static_cast<uint32_t>(static_cast<uint64_t>(length) >> 32), parent->pos);
    if (length) std::memcpy(parent->pos, sub->start, length);
    parent->pos += length;
}

bool is_elided(const PbField* field, uint32_t low, uint32_t high) {
    if (field->label != kPbOptional) return false;
    if (field->type == kPbEnum) return static_cast<uint32_t>(field->default_value.enum_value.id) == low;
    return field->default_value.integer == pb_make64(low, high);
}

}  // namespace

PbWriteMessage* pb_wmessage_new(PbEnv* env, const char* type_name) {
    PbMessageType* type = pb_env_find_message(env, type_name);
    return type ? pb_wmessage_new_of(type) : nullptr;
}

PbWriteMessage* pb_wmessage_new_of(PbMessageType* type) {
    // A typical message with its sub-messages fits the first page.
    return new_message(type, pb_heap_new(kFirstPage), true);
}

void pb_wmessage_delete(PbWriteMessage* message) {
    if (message && message->top_level) pb_heap_delete(message->heap);
}

int pb_wmessage_integer(PbWriteMessage* m, const char* key, uint32_t low, uint32_t high) {
    const PbField* field = pb_message_field(m->type, key);
    if (!field) {
        env_of(m)->last_error = "wmessage_interger query key error";
        return -1;
    }
    return pb_wmessage_integer_field(m, field, low, high);
}

int pb_wmessage_integer_field(PbWriteMessage* m, const PbField* field, uint32_t low, uint32_t high) {
    if (field->label == kPbPacked) {
        pb_array_push_integer(&packed_entry(m, field)->values, low, high);
        return 0;
    }
    if (is_elided(field, low, high)) return 0;
    reserve(m, 20);
    const int32_t n = field->number;
    switch (field->type) {
        case kPbInt64: case kPbUint64: case kPbInt32:
            put_tag(m, n, kPbWireVarint);
            m->pos += pb_varint_encode64(low, high, m->pos);
            break;
        case kPbFixed64: case kPbSfixed64:
            put_tag(m, n, kPbWireFixed64);
            pb_write_fixed64(m->pos, low, high);
            m->pos += 8;
            break;
        case kPbFixed32: case kPbSfixed32:
            put_tag(m, n, kPbWireFixed32);
            pb_write_fixed32(m->pos, low);
            m->pos += 4;
            break;
        case kPbBool: case kPbUint32: case kPbEnum:
            put_tag(m, n, kPbWireVarint);
            m->pos += pb_varint_encode32(low, m->pos);
            break;
        case kPbSint32:
            put_tag(m, n, kPbWireVarint);
            m->pos += pb_zigzag_encode32(static_cast<int32_t>(low), m->pos);
            break;
        case kPbSint64:
            put_tag(m, n, kPbWireVarint);
            m->pos += pb_zigzag_encode64(static_cast<int64_t>(pb_make64(low, high)), m->pos);
            break;
        default:
            break;
    }
    return 0;
}

int pb_wmessage_real(PbWriteMessage* m, const char* key, double value) {
    const PbField* field = pb_message_field(m->type, key);
    if (!field) {
        env_of(m)->last_error = "wmessage_real query key error";
        return -1;
    }
    return pb_wmessage_real_field(m, field, value);
}

int pb_wmessage_real_field(PbWriteMessage* m, const PbField* field, double value) {
    if (field->label == kPbPacked) {
        pb_array_push_real(&packed_entry(m, field)->values, value);
        return 0;
    }
    if (field->label == kPbOptional && value == field->default_value.real) return 0;
    reserve(m, 18);
    if (field->type == kPbDouble) {
        put_tag(m, field->number, kPbWireFixed64);
        pb_write_double(m->pos, value);
        m->pos += 8;
    } else if (field->type == kPbFloat) {
        put_tag(m, field->number, kPbWireFixed32);
        pb_write_float(m->pos, static_cast<float>(value));
        m->pos += 4;
    }
    return 0;
}

int pb_wmessage_string(PbWriteMessage* m, const char* key, const char* text, int length) {
    const PbField* field = pb_message_field(m->type, key);
    if (!field) {
        env_of(m)->last_error = "wmessage_string query key error";
        return -1;
    }
    return pb_wmessage_string_field(m, field, text, length);
}

int pb_wmessage_string_field(PbWriteMessage* m, const PbField* field, const char* text, int length) {
    PbEnv* env = env_of(m);
    if (length <= 0) {
        // -1 takes the terminating zero byte as well; reading further would leave the text.
        if (length < -1) {
            env->last_error = "wmessage_string invalid length";
            return -1;
        }
        length = static_cast<int>(std::strlen(text)) - length;
    }
    const auto size = static_cast<std::size_t>(length);
    const std::size_t name_length = field->type == kPbEnum ? strnlen(text, size) : size;
    int32_t number = 0;
    const bool enum_known = field->type == kPbEnum && field->enumeration &&
                            pb_nameindex_find_len(field->enumeration->numbers_by_name, text, name_length, &number) == 0;
    if (field->label == kPbPacked) {
        if (field->type != kPbEnum) return 0;
        if (!enum_known) {
            env->last_error = "wmessage_string packed invalid enum";
            return -1;
        }
        pb_array_push_integer(&packed_entry(m, field)->values, static_cast<uint32_t>(number), 0);
        return 0;
    }
    if (field->label == kPbOptional) {
        const PbValue& d = field->default_value;
        switch (field->type) {
            case kPbEnum:
                if (d.enum_value.name && std::strlen(d.enum_value.name) == size &&
                    std::memcmp(d.enum_value.name, text, size) == 0) {
                    return 0;
                }
                break;
            case kPbString:
                if (d.slice.length == length && (size == 0 || std::memcmp(d.slice.data, text, size) == 0)) return 0;
                break;
            case kPbBytes:
                if (size == 0) return 0;
                break;
            default:
                break;
        }
    }
    switch (field->type) {
        case kPbString: case kPbBytes:
            reserve(m, 20);
            put_tag(m, field->number, kPbWireLength);
            m->pos += pb_varint_encode32(static_cast<uint32_t>(size), m->pos);
            reserve(m, size);
            if (size) std::memcpy(m->pos, text, size);
            m->pos += size;
            return 0;
        case kPbEnum:
            if (!enum_known) {
                env->last_error = "wmessage_string invalid enum";
                return -1;
            }
            reserve(m, 20);
            put_tag(m, field->number, kPbWireVarint);
            m->pos += pb_varint_encode32(static_cast<uint32_t>(number), m->pos);
            return 0;
        default:
            return 0;
    }
}

PbWriteMessage* pb_wmessage_message(PbWriteMessage* m, const char* key) {
    const PbField* field = pb_message_field(m->type, key);
    if (!field) {
        env_of(m)->last_error = "wmessage_message query key error";
        return nullptr;
    }
    return pb_wmessage_message_field(m, field);
}

PbWriteMessage* pb_wmessage_message_field(PbWriteMessage* m, const PbField* field) {
    if (field->type != kPbMessage || !field->message) {
        env_of(m)->last_error = "wmessage_message query key error";
        return nullptr;
    }
    PbWriteMessage* sub = new_message(field->message, m->heap, false);
    PbValue pair;
    pair.pointers.first = sub;
    pair.pointers.second = const_cast<PbField*>(field);
    pb_array_push(&m->subs, pair);
    return sub;
}

PbSlice pb_wmessage_buffer(PbWriteMessage* root) {
    // Depth-first without recursion, so a deep chain of sub-messages cannot exhaust the stack:
    // each message writes its packed fields, then appends every completed sub-message in order.
    struct Frame {
        PbWriteMessage* message;
        int next;  // the next sub-message to complete
    };
    int capacity = 16, depth = 0;
    auto* stack = static_cast<Frame*>(pb_malloc(sizeof(Frame) * capacity));
    write_packed_entries(root);
    stack[depth++] = Frame{root, 0};
    while (depth > 0) {
        Frame& frame = stack[depth - 1];
        PbWriteMessage* m = frame.message;
        if (frame.next < m->subs.count) {
            auto* sub = static_cast<PbWriteMessage*>(m->subs.storage[frame.next++].pointers.first);
            write_packed_entries(sub);
            if (depth == capacity) {
                capacity *= 2;
                stack = static_cast<Frame*>(pb_realloc(stack, sizeof(Frame) * capacity));
            }
            stack[depth++] = Frame{sub, 0};
            continue;
        }
        if (--depth > 0) {
            const Frame& parent = stack[depth - 1];
            const auto* field = static_cast<const PbField*>(parent.message->subs.storage[parent.next - 1].pointers.second);
            append_sub(parent.message, field, m);
        }
    }
    pb_free(stack);
    return PbSlice{reinterpret_cast<const char*>(root->start), static_cast<int32_t>(root->pos - root->start)};
}
