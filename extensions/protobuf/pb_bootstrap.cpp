/*
 * Fills an environment with the enums and messages of a built-in schema, which is itself stored in
 * packed form. Two hand-made patterns drive the unpacking: one turns the data into a file record
 * of parallel arrays, the other turns each element of its field array into a field record. Enums
 * are registered first, then messages with their fields, and pending references are resolved last.
 * The patterns and the file record's arrays last only for the bootstrap call.
 */
#include <cstddef>
#include <cstring>

#include "extensions/protobuf/pb_descriptor_schema.h"
#include "extensions/protobuf/pb_pattern.h"

namespace {

// The record of one field of the built-in data.
struct FieldRecord {
    // Each member is filled through the entry in field_pattern that gives its offset, so a new
    // member needs an entry there too.
    PbSlice name;
    int32_t number;
    int32_t label;
    int32_t type;
    PbSlice type_name;
    int32_t integer_default;
    PbSlice text_default;
    double real_default;
};

// The record of the built-in file.
struct FileRecord {
    PbSlice name;
    PbArray dependencies;
    PbArray messages;
    // Counts split the flat arrays among their owners: with counts 2 and 3, the first message owns
    // fields 0 and 1, the second 2 to 4. Enums use value_counts the same way over value_names and
    // value_numbers, which run in step.
    PbArray field_counts;
    PbArray fields;
    PbArray enums;
    PbArray value_counts;
    PbArray value_names;
    PbArray value_numbers;
};

PbPatternEntry entry(int32_t number, std::size_t offset, int32_t type, int32_t slot, int32_t label) {
    PbPatternEntry e;
    e.number = number;
    e.offset = offset;
    e.type = type;
    e.slot_type = slot;
    e.label = label;
    // Clears every byte of the default, whichever member the entry's type would use.
    std::memset(&e.default_value, 0, sizeof(e.default_value));
    return e;
}

PbPattern* field_pattern(PbEnv* env) {
    const PbPatternEntry entries[] = {
        entry(1, offsetof(FieldRecord, name), kPbString, kPbSlotSlice, kPbOptional),
        entry(2, offsetof(FieldRecord, number), kPbInt32, kPbSlotInt32, kPbOptional),
        entry(3, offsetof(FieldRecord, label), kPbInt32, kPbSlotInt32, kPbOptional),
        entry(4, offsetof(FieldRecord, type), kPbInt32, kPbSlotInt32, kPbOptional),
        entry(5, offsetof(FieldRecord, type_name), kPbString, kPbSlotSlice, kPbOptional),
        entry(6, offsetof(FieldRecord, integer_default), kPbInt32, kPbSlotInt32, kPbOptional),
        entry(7, offsetof(FieldRecord, text_default), kPbString, kPbSlotSlice, kPbOptional),
        entry(8, offsetof(FieldRecord, real_default), kPbDouble, kPbSlotDouble, kPbOptional),
    };
    // The count must match the array above.
    return pb_pattern_from_entries(env, entries, 8);
}

PbPattern* file_pattern(PbEnv* env) {
    const PbPatternEntry entries[] = {
        entry(1, offsetof(FileRecord, name), kPbString, kPbSlotSlice, kPbOptional),
        entry(2, offsetof(FileRecord, dependencies), kPbString, kPbSlotArray, kPbRepeated),
        entry(3, offsetof(FileRecord, messages), kPbString, kPbSlotArray, kPbRepeated),
        entry(4, offsetof(FileRecord, field_counts), kPbInt32, kPbSlotArray, kPbRepeated),
        entry(5, offsetof(FileRecord, fields), kPbBytes, kPbSlotArray, kPbRepeated),
        entry(6, offsetof(FileRecord, enums), kPbString, kPbSlotArray, kPbRepeated),
        entry(7, offsetof(FileRecord, value_counts), kPbInt32, kPbSlotArray, kPbRepeated),
        entry(8, offsetof(FileRecord, value_names), kPbString, kPbSlotArray, kPbRepeated),
        entry(9, offsetof(FileRecord, value_numbers), kPbInt32, kPbSlotArray, kPbRepeated),
    };
    return pb_pattern_from_entries(env, entries, 9);
}

// A text of the built-in data: its length counts the terminating zero byte.
bool is_text(const PbSlice& s) { return s.data && s.length > 0 && s.data[s.length - 1] == '\0'; }

// Walks the enums with `next` as the start of the current one's values in the flat arrays.
void register_enums(PbEnv* env, FileRecord& file) {
    int next = 0;
    for (int i = 0; i < file.enums.count; ++i) {
        // An enum without a count is taken to have no values.
        const int count = i < file.value_counts.count ? static_cast<int32_t>(pb_low(file.value_counts.storage[i])) : 0;
        const PbSlice name = file.enums.storage[i].slice;
        // Without a usable count the start of later enums is unknown, so the walk ends here; enums
        // registered before stay.
        if (count < 0 || next + count > file.value_names.count || next + count > file.value_numbers.count ||
            !is_text(name)) {
            return;
        }
        // One spare pair keeps the requested size above zero for an enum without values.
        PbNamePair* pairs = static_cast<PbNamePair*>(pb_malloc(sizeof(PbNamePair) * static_cast<std::size_t>(count + 1)));
        bool complete = true;
        for (int k = 0; k < count; ++k) {
            const PbSlice value_name = file.value_names.storage[next + k].slice;
            // One bad value name drops this enum alone: the loop still runs through, and `next`
            // advances so that later enums stay aligned.
            complete = complete && is_text(value_name);
            // The low 32 bits are read as signed, so 0xFFFFFFFF gives -1.
            pairs[k] = PbNamePair{static_cast<int32_t>(pb_low(file.value_numbers.storage[next + k])), value_name.data};
        }
        if (complete) pb_enum_register(env, name.data, pairs, count);
        pb_free(pairs);
        next += count;
    }
}

// Uses the same cursor scheme as the enums, with a second unpacking step per field.
void register_messages(PbEnv* env, FileRecord& file, const PbPattern* pattern) {
    int next = 0;
    for (int i = 0; i < file.messages.count; ++i) {
        const PbSlice message = file.messages.storage[i].slice;
        const int count = i < file.field_counts.count ? static_cast<int32_t>(pb_low(file.field_counts.storage[i])) : 0;
        if (!is_text(message) || count < 0 || next + count > file.fields.count) return;
        for (int k = 0; k < count; ++k) {
            FieldRecord record;
            // A field that does not unpack or has no name is skipped on its own, since the cursor
            // moves by the count and not by the fields added. The record has no arrays, so nothing
            // needs releasing per field.
            if (pb_pattern_unpack(pattern, file.fields.storage[next + k].slice, &record) != 0 || !is_text(record.name)) {
                continue;
            }
            PbField field;
            std::memset(&field, 0, sizeof(field));
            field.number = record.number;
            field.name = record.name.data;
            field.type = record.type;
            field.label = record.label;
            field.type_name = is_text(record.type_name) ? record.type_name.data : "";
            // The field's type decides which member of the default is set, and readers must choose
            // by the same type.
            if (record.type == kPbDouble || record.type == kPbFloat) {
                field.default_value.real = record.real_default;
            } else if (record.type == kPbString || record.type == kPbBytes) {
                const bool has_text = is_text(record.text_default);
                // Drops the terminating zero from the length: "abc" is stored with length 4 and
                // becomes a slice of 3.
                field.default_value.slice = has_text ? PbSlice{record.text_default.data, record.text_default.length - 1}
                                                     : PbSlice{"", 0};
            } else if (record.type == kPbEnum) {
                // An enum default is given by its value's name; null stands for none.
                field.default_value.enum_value.name = is_text(record.text_default) ? record.text_default.data : nullptr;
            } else {
                field.default_value.integer = static_cast<uint32_t>(record.integer_default);
            }
            pb_message_add_field(env, message.data, field);
        }
        // Runs once after the field loop, also for a message with no fields.
        pb_message_finalize(env, message.data);
        next += count;
    }
}

}  // namespace

void pb_env_bootstrap(PbEnv* env) {
    PbPattern* fields = field_pattern(env);
    PbPattern* files = file_pattern(env);
    FileRecord file;
    // The arrays are released below even when unpacking fails, so their pointers must not start
    // out indeterminate.
    std::memset(&file, 0, sizeof(file));
    if (pb_pattern_unpack(files, pb_descriptor_schema_data(), &file) == 0 && is_text(file.name)) {
        pb_namemap_insert(env->files, file.name.data, nullptr);
        register_enums(env, file);
        register_messages(env, file, fields);
        // Comes after both loops, so a field may refer to a message that stands later in the data.
        pb_env_resolve_pending(env);
    }
    // Needs the file pattern to find the arrays in the record, so it must come before that pattern
    // is deleted.
    pb_pattern_release_arrays(files, &file);
    pb_pattern_delete(files);
    pb_pattern_delete(fields);
}
