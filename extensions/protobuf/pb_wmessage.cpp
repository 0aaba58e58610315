/*
 * Encodes one message into protobuf wire bytes. Scalars and strings go into the message's buffer
 * as they are set, while packed values gather in one entry per field and each sub-message fills a
 * buffer of its own. Both wait because their length has to stand before their bytes;
 * pb_wmessage_buffer joins them once everything is set. The functions that take a key look the
 * field up and hand over to their _field twins. All of this memory comes from the heap made with
 * the top-level message, and failures leave a text in the environment's last_error.
 */
#include "extensions/protobuf/pb_wmessage.h"

#include <cstdlib>
#include <cstring>

#include "extensions/protobuf/pb_wire.h"

namespace {

// Must not be zero, since grow only doubles. As a power of two it also lets a capacity land
// exactly on kPbMaxBuffer + 1, the largest one grow accepts.
constexpr std::size_t kInitialBuffer = 64;
constexpr std::size_t kFirstPage = 4096;

// The values of a packed field, encoded as they come; the field is written out whole when
// the message is completed.
struct PackedEntry {
    // Number and type are copied from the field, so write_packed can work from the entry alone.
    int32_t number;
    int32_t type;
    uint8_t* start;
    uint8_t* pos;
    uint8_t* end;
};

// Room is checked for a ten-byte varint before each value, so an entry may grow while bytes are
// still free: with 7 of 16 used, 9 are left and it goes to 32.
constexpr std::size_t kPackedFirstRoom = 16;

// The struct, its buffer and its sub-message list share the given heap. last_packed_field starts
// as null, which matches no real field, so the first packed value goes through the map.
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

// A varint of up to 64 bits, straight into the buffer; the caller has made the room.
[[gnu::always_inline]] inline uint8_t* put_varint(uint8_t* out, uint64_t value) {
    // Seven bits go out per byte, lowest first, with the top bit set while more follow. 300 gives
    // 0xac, then 300 >> 7 = 2 gives 0x02. Zero skips the loop and still takes one byte.
    while (value >= 0x80) {
        *out++ = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    *out++ = static_cast<uint8_t>(value);
    return out;
}

// Moves the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. For -1 the shift gives 0xfffffffe and n >> 31 gives all ones, so the XOR
// leaves 1. The cast to 32 bits keeps the varint within five bytes.
uint64_t zigzag32(uint32_t low) {
    const auto n = static_cast<int32_t>(low);
    return static_cast<uint32_t>((low << 1) ^ static_cast<uint32_t>(n >> 31));
}

// The 64-bit form of zigzag32; -3 becomes 5. The left shift works on the unsigned value, so the
// top bit drops out without signed overflow.
uint64_t zigzag64(uint64_t value) {
    const auto n = static_cast<int64_t>(value);
    return (value << 1) ^ static_cast<uint64_t>(n >> 63);
}

// Grows a buffer [*start, *end) holding `used` bytes to room for n more, doubling its capacity
// as often as needed.
void grow(PbHeap* heap, uint8_t** start, uint8_t** pos, uint8_t** end, std::size_t n) {
    // Taken before the pointers change, because *pos is set again from this count.
    const auto used = static_cast<std::size_t>(*pos - *start);
    // With 60 of 64 bytes used and n = 20, the 80 bytes needed take the capacity to 128.
    std::size_t capacity = static_cast<std::size_t>(*end - *start);
    while (capacity < used + n) capacity *= 2;
    // A message past the codec's size limit is treated like a failed allocation.
    if (capacity > kPbMaxBuffer + 1) pb_out_of_memory(capacity);
    // The old block is not given back here; it stays in the heap until the heap is deleted.
    // Pointers taken into the buffer before a call no longer follow the message afterwards.
    auto* grown = static_cast<uint8_t*>(pb_heap_alloc(heap, capacity));
    std::memcpy(grown, *start, used);
    *start = grown;
    *pos = grown + used;
    *end = grown + capacity;
}

// Makes room for n more bytes.
[[gnu::always_inline]] inline void reserve(PbWriteMessage* m, std::size_t n) {
    // May replace start, pos and end together, so callers read m->pos only after this call.
    if (static_cast<std::size_t>(m->end - m->pos) < n) grow(m->heap, &m->start, &m->pos, &m->end, n);
}

// Checks no room itself: the caller must have reserved it. The key is built in 32 bits and takes
// at most five bytes; field 1 with wire type 2 is the single byte 0x0a, field 16 with wire type 0
// is 0x80 0x01.
void put_tag(PbWriteMessage* m, int32_t number, uint32_t wire) {
    m->pos = put_varint(m->pos, static_cast<uint32_t>(number) << 3 | wire);
}

PbEnv* env_of(PbWriteMessage* m) { return m->type->env; }

// Finds the entry that collects a packed field's values, making it on first use.
PackedEntry* packed_entry(PbWriteMessage* m, const PbField* field) {
    // Values of one packed field usually come in a run.
    if (m->last_packed_field == field) return static_cast<PackedEntry*>(m->last_packed_entry);
    if (!m->packed) m->packed = pb_namemap_new(4, m->heap);
    // The slot comes back for a new name too, with a null value that marks the entry as still to
    // be made.
    void** slot = pb_namemap_slot_hashed(m->packed, field->name, field->name_hash);
    if (!*slot) {
        // The map holds only a pointer to the entry, so last_packed_entry stays good even if the
        // map moves its slots later.
        auto* entry = static_cast<PackedEntry*>(pb_heap_alloc(m->heap, sizeof(PackedEntry)));
        entry->number = field->number;
        entry->type = field->type;
        entry->start = static_cast<uint8_t*>(pb_heap_alloc(m->heap, kPackedFirstRoom));
        entry->pos = entry->start;
        entry->end = entry->start + kPackedFirstRoom;
        *slot = entry;
    }
    m->last_packed_field = field;
    m->last_packed_entry = *slot;
    return static_cast<PackedEntry*>(*slot);
}

// Appends one element to a packed field: the 64-bit cell v holds an integer, or the bits of
// a double for the real-valued types.
void put_packed(PbWriteMessage* m, const PbField* field, PbValue v) {
    PackedEntry* entry = packed_entry(m, field);
    // Ten bytes cover the longest varint and also the eight-byte fixed types, so no case below
    // needs a check of its own.
    if (static_cast<std::size_t>(entry->end - entry->pos) < kPbMaxVarint) {
        grow(m->heap, &entry->start, &entry->pos, &entry->end, kPbMaxVarint);
    }
    // A reference to the entry's own position, so each advance is kept without writing it back.
    uint8_t*& out = entry->pos;
    switch (entry->type) {
        // A double needs no conversion: its 64 bits already lie in the cell and go out as they
        // are.
        case kPbDouble: case kPbFixed64: case kPbSfixed64:
            pb_write_fixed64(out, pb_low(v), pb_high(v));
            out += 8;
            return;
        // The cell holds a double even for this type, so it is narrowed to four bytes only here.
        case kPbFloat:
            pb_write_float(out, static_cast<float>(v.real));
            out += 4;
            return;
        case kPbFixed32: case kPbSfixed32:
            pb_write_fixed32(out, pb_low(v));
            out += 4;
            return;
        case kPbInt64: case kPbUint64:
            out = put_varint(out, v.integer);
            return;
        case kPbInt32: case kPbBool: case kPbUint32: case kPbEnum:
            out = put_varint(out, pb_low(v));
            return;
        case kPbSint32:
            out = put_varint(out, zigzag32(pb_low(v)));
            return;
        case kPbSint64:
            out = put_varint(out, zigzag64(v.integer));
            return;
        default:
            *out++ = 0;
            env_of(m)->last_error = "wmessage type error when pack packed";
            return;
    }
}

void write_packed(PbWriteMessage* m, const PackedEntry& entry) {
    const auto length = static_cast<std::size_t>(entry.pos - entry.start);
    // Two varints of at most ten bytes, the key and the length, plus the payload: one check serves
    // all three writes.
    reserve(m, 2 * kPbMaxVarint + length);
    put_tag(m, entry.number, kPbWireLength);
    m->pos = put_varint(m->pos, length);
    std::memcpy(m->pos, entry.start, length);
    m->pos += length;
}

// Walks the map's slots, so packed fields come out in slot order, not in the order they were first
// set. Slots without a value are skipped.
void write_packed_entries(PbWriteMessage* m) {
    if (!m->packed) return;
    for (uint32_t i = 0; i < m->packed->size; ++i) {
        if (m->packed->slots[i].value) write_packed(m, *static_cast<PackedEntry*>(m->packed->slots[i].value));
    }
}

// Copies a completed sub-message into its parent. An empty one still writes its key and a zero
// length, so the reader sees that it was set: field 3 gives 0x1a 0x00.
void append_sub(PbWriteMessage* parent, const PbField* field, const PbWriteMessage* sub) {
    const auto length = static_cast<std::size_t>(sub->pos - sub->start);
    reserve(parent, 2 * kPbMaxVarint + length);
    put_tag(parent, field->number, kPbWireLength);
    parent->pos = put_varint(parent->pos, length);
    if (length) std::memcpy(parent->pos, sub->start, length);
    parent->pos += length;
}

// Tells whether a value may be left out because it equals the field's default. Only optional
// fields qualify; a repeated element that was dropped would be lost from the list.
bool is_elided(const PbField* field, uint32_t low, uint32_t high) {
    if (field->label != kPbOptional) return false;
    // An enum default carries a name beside its id, so just the id is compared, against the low
    // half.
    if (field->type == kPbEnum) return static_cast<uint32_t>(field->default_value.enum_value.id) == low;
    return field->default_value.integer == pb_make64(low, high);
}

}  // namespace

// An unknown type name gives null, before any heap is made.
PbWriteMessage* pb_wmessage_new(PbEnv* env, const char* type_name) {
    PbMessageType* type = pb_env_find_message(env, type_name);
    return type ? pb_wmessage_new_of(type) : nullptr;
}

PbWriteMessage* pb_wmessage_new_of(PbMessageType* type) {
    // A typical message with its sub-messages fits the first page.
    return new_message(type, pb_heap_new(kFirstPage), true);
}

// The message struct lies in the heap it names, so this ends the message, its sub-messages and the
// bytes returned by pb_wmessage_buffer together. Null is accepted.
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
    // Packed values go to their entry and leave the message's own buffer as it is until
    // completion.
    if (field->label == kPbPacked) {
        PbValue v;
        v.integer = pb_make64(low, high);
        put_packed(m, field, v);
        return 0;
    }
    if (is_elided(field, low, high)) return 0;
    // Enough for a key and the longest varint, ten bytes each at most.
    reserve(m, 20);
    const int32_t n = field->number;
    switch (field->type) {
        // An int32 is written from all 64 bits like the wider types, so the caller's high half
        // matters: -1 arrives as 0xffffffff in both halves and takes ten bytes.
        case kPbInt64: case kPbUint64: case kPbInt32:
            put_tag(m, n, kPbWireVarint);
            m->pos = put_varint(m->pos, pb_make64(low, high));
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
            m->pos = put_varint(m->pos, low);
            break;
        case kPbSint32:
            put_tag(m, n, kPbWireVarint);
            m->pos = put_varint(m->pos, zigzag32(low));
            break;
        case kPbSint64:
            put_tag(m, n, kPbWireVarint);
            m->pos = put_varint(m->pos, zigzag64(pb_make64(low, high)));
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
        PbValue v;
        v.real = value;
        put_packed(m, field, v);
        return 0;
    }
    // NaN compares unequal to everything, so it is written whatever the default is.
    if (field->label == kPbOptional && value == field->default_value.real) return 0;
    // Ten bytes bound the key and eight the widest value.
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
        // Subtracting a length of 0 or -1 adds nothing or one: "abc" gives 3 bytes, or 4 with its
        // zero byte.
        length = static_cast<int>(std::strlen(text)) - length;
    }
    const auto size = static_cast<std::size_t>(length);
    // Enum names are looked up without a terminating zero: "RED" passed with -1 has size 4 but
    // name_length 3.
    const std::size_t name_length = field->type == kPbEnum ? strnlen(text, size) : size;
    int32_t number = 0;
    // Resolved once here for both the packed and the plain path; the lookup returns 0 when it
    // finds the name and then fills number.
    const bool enum_known = field->type == kPbEnum && field->enumeration &&
                            pb_nameindex_find_len(field->enumeration->numbers_by_name, text, name_length, &number) == 0;
    if (field->label == kPbPacked) {
        if (field->type != kPbEnum) return 0;
        if (!enum_known) {
            env->last_error = "wmessage_string packed invalid enum";
            return -1;
        }
        PbValue v;
        v.integer = static_cast<uint32_t>(number);
        put_packed(m, field, v);
        return 0;
    }
    if (field->label == kPbOptional) {
        const PbValue& d = field->default_value;
        switch (field->type) {
            case kPbEnum:
                // The default is matched by name, before an unknown name is refused below. Equal
                // lengths are checked first, which keeps memcmp inside both texts.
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
            m->pos = put_varint(m->pos, size);
            // The payload gets its own check after the key and length are written. If the buffer
            // grows here, those bytes are copied along and m->pos is set to match.
            reserve(m, size);
            if (size) std::memcpy(m->pos, text, size);
            m->pos += size;
            return 0;
        case kPbEnum:
            // Refused before put_tag, so a bad name leaves no key without a value in the buffer.
            if (!enum_known) {
                env->last_error = "wmessage_string invalid enum";
                return -1;
            }
            reserve(m, 20);
            put_tag(m, field->number, kPbWireVarint);
            m->pos = put_varint(m->pos, static_cast<uint32_t>(number));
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

// Nothing reaches the parent's buffer yet; the new message is only listed, and its bytes are
// copied when the root is completed. The caller can therefore fill several sub-messages in turn.
PbWriteMessage* pb_wmessage_message_field(PbWriteMessage* m, const PbField* field) {
    if (field->type != kPbMessage || !field->message) {
        env_of(m)->last_error = "wmessage_message query key error";
        return nullptr;
    }
    // Shares the parent's heap and is not top-level, so pb_wmessage_delete on it does nothing.
    PbWriteMessage* sub = new_message(field->message, m->heap, false);
    PbValue pair;
    pair.pointers.first = sub;
    // The cast only fits the field into the pointer pair; pb_wmessage_buffer reads it back as
    // const.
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
    // The stack is a plain allocation outside the message's heap and is freed before returning.
    auto* stack = static_cast<Frame*>(pb_malloc(sizeof(Frame) * capacity));
    write_packed_entries(root);
    stack[depth++] = Frame{root, 0};
    while (depth > 0) {
        Frame& frame = stack[depth - 1];
        PbWriteMessage* m = frame.message;
        if (frame.next < m->subs.count) {
            // next moves on before the stack can be reallocated, since frame would point into the
            // old block after that.
            auto* sub = static_cast<PbWriteMessage*>(m->subs.storage[frame.next++].pointers.first);
            write_packed_entries(sub);
            if (depth == capacity) {
                capacity *= 2;
                stack = static_cast<Frame*>(pb_realloc(stack, sizeof(Frame) * capacity));
            }
            stack[depth++] = Frame{sub, 0};
            continue;
        }
        // A message with no sub-messages left is complete and goes into its parent. With root
        // holding A and C, and A holding B, the copies run B into A, A into root, C into root.
        if (--depth > 0) {
            const Frame& parent = stack[depth - 1];
            // The parent's next already points past this sub-message, so its pair is at next - 1.
            const auto* field = static_cast<const PbField*>(parent.message->subs.storage[parent.next - 1].pointers.second);
            append_sub(parent.message, field, m);
        }
    }
    pb_free(stack);
    // The slice points into the root's buffer without copying it, so it must be used before the
    // message is deleted.
    return PbSlice{reinterpret_cast<const char*>(root->start), static_cast<int32_t>(root->pos - root->start)};
}
