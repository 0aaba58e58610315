/*
 * Compiles a format of field name and slot letter pairs into the entry table that packing and
 * unpacking run on. pb_pattern_new looks up the message type, splits the format into tokens,
 * resolves and checks each pair, and gives each slot an offset. finish then sorts the entries and
 * measures the record; patterns made from ready entries join at that step. When a lookup or check
 * fails, the error text goes to the environment, the partial pattern is deleted and the result is
 * null.
 */
#include "extensions/protobuf/pb_pattern.h"

#include <algorithm>
#include <cstring>

namespace {

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int32_t slot_of_letter(char letter) {
    switch (letter) {
        case 'd': return kPbSlotInt32;
        case 'D': return kPbSlotInt64;
        case 'F': return kPbSlotDouble;
        case 'f': return kPbSlotFloat;
        case 'b': return kPbSlotBool;
        case 'c': return kPbSlotInt8;
        case 'h': return kPbSlotInt16;
        case 'a': return kPbSlotArray;
        case 's': return kPbSlotSlice;
        // 0 is no slot type, so pb_pattern_new can take it as an invalid letter.
        default: return 0;
    }
}

// Tells whether a field can live in a slot. The label decides before the type: a repeated or
// packed field needs its array slot whatever its elements are. Real fields fit only real slots,
// and an enum fits the integer slots but not the bool one.
bool accepts(const PbField* field, int32_t slot) {
    if (field->label == kPbRepeated) return slot == kPbSlotArray;
    if (field->label == kPbPacked) return slot == kPbSlotPackedArray;
    switch (field->type) {
        case kPbString: case kPbMessage: case kPbBytes:
            return slot == kPbSlotSlice;
        case kPbDouble: case kPbFloat:
            return slot == kPbSlotDouble || slot == kPbSlotFloat;
        case kPbEnum:
            return slot == kPbSlotInt32 || slot == kPbSlotInt64 || slot == kPbSlotInt8 || slot == kPbSlotInt16;
        default:
            return slot == kPbSlotInt32 || slot == kPbSlotInt64 || slot == kPbSlotBool ||
                   slot == kPbSlotInt8 || slot == kPbSlotInt16;
    }
}

struct Token {
    const char* text;
    std::size_t length;
};

// The (name, slot) pairs of a format; none when it ends right after a name or in separators.
int read_pairs(const char* format, Token* tokens, int capacity) {
    int count = 0;
    const char* p = format;
    while (*p) {
        while (*p && is_separator(*p)) ++p;
        if (!*p) break;
        const char* start = p;
        while (*p && !is_separator(*p)) ++p;
        // Tokens beyond the capacity are counted but not stored.
        if (count < capacity) tokens[count] = Token{start, static_cast<std::size_t>(p - start)};
        ++count;
    }
    const std::size_t length = std::strlen(format);
    // pb_pattern_new doesn't take 0 for an error: it then returns a pattern without entries.
    if (count % 2 != 0 || (length > 0 && is_separator(format[length - 1]))) return 0;
    return count / 2;
}

// Sizes the token array, so it must split on the same separators as read_pairs.
int count_tokens(const char* format) {
    int count = 0;
    bool in_token = false;
    for (const char* p = format; *p; ++p) {
        const bool separator = is_separator(*p);
        if (!separator && !in_token) ++count;
        in_token = !separator;
    }
    return count;
}

PbPattern* finish(PbPattern* pattern) {
    // The order by number is what the binary search in unpacking relies on, and it makes packing
    // write fields in ascending order. Entries with equal numbers keep their format order.
    std::stable_sort(pattern->entries, pattern->entries + pattern->count,
                     [](const PbPatternEntry& a, const PbPatternEntry& b) { return a.number < b.number; });
    pattern->record_size = 0;
    for (int i = 0; i < pattern->count; ++i) {
        const PbPatternEntry& e = pattern->entries[i];
        // The size is the furthest slot end, without padding after it: an 8-byte slot at 0 and a
        // 1-byte slot at 8 give 9.
        pattern->record_size = std::max(pattern->record_size, e.offset + pb_slot_size(e.slot_type));
    }
    return pattern;
}

PbPattern* new_pattern(PbEnv* env, int count) {
    auto* pattern = static_cast<PbPattern*>(pb_malloc(sizeof(PbPattern)));
    pattern->env = env;
    pattern->count = count;
    pattern->record_size = 0;
    pattern->entries = static_cast<PbPatternEntry*>(
        pb_malloc(sizeof(PbPatternEntry) * static_cast<std::size_t>(count > 0 ? count : 1)));
    return pattern;
}

PbPattern* fail(PbEnv* env, PbPattern* pattern, const char* error) {
    env->last_error = error;
    pb_pattern_delete(pattern);
    return nullptr;
}

}  // namespace

std::size_t pb_slot_size(int32_t slot_type) {
    switch (slot_type) {
        case kPbSlotInt32: case kPbSlotFloat: return 4;
        case kPbSlotInt64: case kPbSlotDouble: return 8;
        case kPbSlotBool: case kPbSlotInt8: return 1;
        case kPbSlotInt16: return 2;
        case kPbSlotArray: case kPbSlotPackedArray: return sizeof(PbArray);
        case kPbSlotSlice: return sizeof(PbSlice);
        default: return 0;
    }
}

std::size_t pb_slot_align(int32_t slot_type) {
    switch (slot_type) {
        case kPbSlotArray: case kPbSlotPackedArray: return alignof(PbArray);
        case kPbSlotSlice: return alignof(PbSlice);
        // An unknown slot type aligns to 1, so rounding an offset never divides by zero.
        default: return pb_slot_size(slot_type) ? pb_slot_size(slot_type) : 1;
    }
}

PbPattern* pb_pattern_new(PbEnv* env, const char* type_name, const char* format,
                          const std::size_t* offsets, int offset_count) {
    const PbMessageType* type = pb_env_find_message(env, type_name);
    if (!type) {
        env->last_error = "Pattern new can't find proto";
        return nullptr;
    }
    // With a leading '@' the offsets are computed here and the offsets argument is not read.
    const bool packed_layout = format[0] == '@';
    if (packed_layout) ++format;
    const int token_count = count_tokens(format);
    // The extra token keeps the request above zero bytes for an empty format.
    Token* tokens = static_cast<Token*>(pb_malloc(sizeof(Token) * static_cast<std::size_t>(token_count + 1)));
    const int pairs = read_pairs(format, tokens, token_count);
    PbPattern* pattern = new_pattern(env, pairs);
    if (!packed_layout && offset_count < pairs) {
        pb_free(tokens);
        return fail(env, pattern, "Pattern new missing offset");
    }
    std::size_t offset = 0;
    char name[256];
    for (int i = 0; i < pairs; ++i) {
        const Token& field_token = tokens[2 * i];
        const Token& slot_token = tokens[2 * i + 1];
        const PbField* field = nullptr;
        // Tokens point into the format and have no terminator, so the name is copied to get one. A
        // name of 256 bytes or more doesn't fit and is reported like a field that doesn't exist.
        if (field_token.length < sizeof(name)) {
            std::memcpy(name, field_token.text, field_token.length);
            name[field_token.length] = '\0';
            field = pb_message_field(type, name);
        }
        if (!field) {
            pb_free(tokens);
            return fail(env, pattern, packed_layout ? "Pattern @new query none exist field"
                                                    : "Pattern new query none exist field");
        }
        // Only the character after '%' counts; a lone '%' or a missing one gives 0.
        int32_t slot = slot_token.text[0] == '%' && slot_token.length > 1 ? slot_of_letter(slot_token.text[1]) : 0;
        if (slot == 0) {
            pb_free(tokens);
            return fail(env, pattern, packed_layout ? "Pattern @new use an invalid ctype"
                                                    : "Pattern new use an invalid ctype");
        }
        // %a stands for both array forms, and the field's label picks one. This must come before
        // accepts, which wants the packed slot for a packed field.
        if (slot == kPbSlotArray && field->label == kPbPacked) slot = kPbSlotPackedArray;
        if (!accepts(field, slot)) {
            pb_free(tokens);
            return fail(env, pattern, packed_layout ? "Pattern @new ctype check error"
                                                    : "Pattern new ctype check error");
        }
        PbPatternEntry& entry = pattern->entries[i];
        if (packed_layout) {
            const std::size_t align = pb_slot_align(slot);
            // Rounds up to the slot's alignment. For %c followed by %D, offset is 1 after the
            // first slot, and (1 + 7) / 8 * 8 = 8 places the second.
            offset = (offset + align - 1) / align * align;
            entry.offset = offset;
            offset += pb_slot_size(slot);
        } else {
            // The given offsets follow the order of the pairs in the format, so they are read
            // before finish sorts the entries.
            entry.offset = offsets[i];
        }
        entry.number = field->number;
        entry.type = field->type;
        entry.slot_type = slot;
        entry.label = field->label;
        // The cell is copied, but a text default still points at the schema's bytes, so the schema
        // must outlive the pattern.
        entry.default_value = field->default_value;
    }
    pb_free(tokens);
    return finish(pattern);
}

// Copies the entries, so the caller keeps its own array. Slot types are not checked against field
// types here.
PbPattern* pb_pattern_from_entries(PbEnv* env, const PbPatternEntry* entries, int count) {
    PbPattern* pattern = new_pattern(env, count);
    std::memcpy(pattern->entries, entries, sizeof(PbPatternEntry) * static_cast<std::size_t>(count));
    return finish(pattern);
}

// Needs a record whose array slots are all initialised, as after a successful unpack. A failed
// unpack has already released the arrays it began and left the others untouched, so don't call
// this on its record.
void pb_pattern_release_arrays(const PbPattern* pattern, void* record) {
    for (int i = 0; i < pattern->count; ++i) {
        const PbPatternEntry& e = pattern->entries[i];
        if (e.slot_type == kPbSlotArray || e.slot_type == kPbSlotPackedArray) {
            pb_array_release(reinterpret_cast<PbArray*>(static_cast<char*>(record) + e.offset));
        }
    }
}

void pb_pattern_delete(PbPattern* pattern) {
    if (!pattern) return;
    pb_free(pattern->entries);
    pb_free(pattern);
}
