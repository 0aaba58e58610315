/*
 * Holds the schema of an environment: message and enum types by name, and the fields of each
 * message by name and by number. Building runs in steps: adding a field stores a copy and queues
 * it if it refers to another type, finalizing a message indexes its fields by number, and
 * resolving the queue links the references once the types they name are registered. Lookups by
 * name try a small cache keyed by the caller's pointer before the map. The environment owns the
 * types and fields and frees them together.
 */
#include "extensions/protobuf/pb_schema.h"

#include <cstring>

#include "extensions/protobuf/pb_rmessage.h"
#include "extensions/protobuf/pb_wire.h"

namespace {

void free_enum(void* value) {
    auto* type = static_cast<PbEnumType*>(value);
    pb_intmap_delete(type->names_by_number);
    pb_nameindex_delete(type->numbers_by_name);
    pb_free(type);
}

void free_field(void* value) { pb_free(value); }

// Fields are freed through by_name alone, since by_number points at the same records. That has to
// happen before by_name itself is deleted, because the walk needs the map.
void free_message(void* value) {
    auto* type = static_cast<PbMessageType*>(value);
    pb_intmap_delete(type->by_number);
    pb_free(type->read_table);
    pb_free(type->default_message);
    pb_namemap_each(type->by_name, free_field);
    pb_namemap_delete(type->by_name);
    pb_free(type);
}

void free_pool(void* value) { pb_pool_delete(static_cast<PbStringPool*>(value)); }

struct NumberCollector {
    PbIntPair* pairs;
    int count;
};

// Appends without a bounds check: the caller must provide room for one pair per field in the map.
void collect_number(void* value, void* argument) {
    auto* collector = static_cast<NumberCollector*>(argument);
    auto* field = static_cast<PbField*>(value);
    collector->pairs[collector->count++] = PbIntPair{field->number, field};
}

}  // namespace

// A null type gives null, so the enumeration of a field that did not resolve can be passed
// directly.
const char* pb_enum_name(const PbEnumType* type, int32_t number) {
    return type ? static_cast<const char*>(pb_intmap_find(type->names_by_number, number)) : nullptr;
}

PbEnv* pb_env_new() {
    auto* env = static_cast<PbEnv*>(pb_malloc(sizeof(PbEnv)));
    env->files = pb_namemap_new(0, nullptr);
    env->enums = pb_namemap_new(0, nullptr);
    env->messages = pb_namemap_new(0, nullptr);
    // A zeroed entry has a null key, which matches no real name, so the type pointer beside it is
    // not followed.
    std::memset(env->recent, 0, sizeof(env->recent));
    env->last_error = "";
    env->pending = nullptr;
    env->pending_count = 0;
    env->pending_capacity = 0;
    // Comes last because the built-in schema is registered through the maps and the pending queue
    // set up above.
    pb_env_bootstrap(env);
    return env;
}

void pb_env_delete(PbEnv* env) {
    if (!env) return;
    pb_namemap_each(env->enums, free_enum);
    pb_namemap_each(env->messages, free_message);
    pb_namemap_each(env->files, free_pool);
    pb_namemap_delete(env->enums);
    pb_namemap_delete(env->messages);
    pb_namemap_delete(env->files);
    pb_free(env->pending);
    pb_free(env);
}

namespace {

bool same_text(const char* a, const char* b) {
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The multiplication carries the low address bits, where nearby pointers differ, into the top bits
// that the caches use as their index: a shift by 61 leaves 0 to 7, one by 58 leaves 0 to 63.
uint64_t pointer_spread(const char* key) {
    return static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(key)) * 0x9e3779b97f4a7c15ull;
}

}  // namespace

PbMessageType* pb_env_find_message(const PbEnv* env, const char* name) {
    // Decoders and writers name the same few types over and over, with the same pointers.
    PbMessageCacheEntry& recent = env->recent[pointer_spread(name) >> 61];
    // Type names are long enough for the library's comparison to beat a byte loop.
    if (recent.key == name && std::strcmp(recent.type->name, name) == 0) return recent.type;
    auto* type = static_cast<PbMessageType*>(pb_namemap_find(env->messages, name));
    // Only hits are remembered, so a type registered after a failed lookup is still found. The
    // write happens even through a const environment.
    if (type) recent = PbMessageCacheEntry{name, type};
    return type;
}

PbEnumType* pb_env_find_enum(const PbEnv* env, const char* name) {
    return static_cast<PbEnumType*>(pb_namemap_find(env->enums, name));
}

PbField* pb_message_field(const PbMessageType* type, const char* name) {
    // Writers and readers name the same few fields over and over, with the same key pointers.
    PbFieldCacheEntry& recent = type->recent[pointer_spread(name) >> 58];
    if (recent.key == name && same_text(recent.field->name, name)) return recent.field;
    auto* field = static_cast<PbField*>(pb_namemap_find(type->by_name, name));
    if (field) recent = PbFieldCacheEntry{name, field};
    return field;
}

// With a null field this only asks whether the message exists: -1 if so, else 0. Otherwise the
// result is the field's kind, plus 128 when repeated or packed, so a repeated string gives 5 + 128
// = 133. The type name is written for enums and messages only; for other kinds the caller's
// variable keeps its value.
int pb_env_field_kind(const PbEnv* env, const char* message, const char* field, const char** type_name) {
    const PbMessageType* type = pb_env_find_message(env, message);
    if (!field) return type ? -1 : 0;
    if (!type) return 0;
    const PbField* f = pb_message_field(type, field);
    if (!f) return 0;
    const int kind = pb_type_kind(f->type);
    if (type_name && (kind == kPbKindEnum || kind == kPbKindMessage)) *type_name = f->type_name;
    if (kind != kPbKindInvalid && f->label >= kPbRepeated) return kind + kPbKindRepeated;
    return kind;
}

int32_t pb_env_enum_id(const PbEnv* env, const char* enum_name, const char* value_name) {
    const PbEnumType* type = pb_env_find_enum(env, enum_name);
    int32_t number = -1;
    if (!type || pb_nameindex_find(type->numbers_by_name, value_name, &number) != 0) return -1;
    return number;
}

// Reading the error also clears it, so each one is reported once.
const char* pb_env_take_error(PbEnv* env) {
    const char* error = env->last_error;
    env->last_error = "";
    return error;
}

// Returns the declared field type, not the value kind. For an unknown field it returns -1 and
// zeroes the value. An enum field's default is complete only after pb_env_resolve_pending.
int pb_message_field_default(const PbMessageType* type, const char* field, PbValue* value) {
    const PbField* f = pb_message_field(type, field);
    if (!f) {
        std::memset(value, 0, sizeof(*value));
        return -1;
    }
    *value = f->default_value;
    return f->type;
}

// Finds the type or creates an empty one, so fields can be added to a message in any number of
// calls. The name is kept by pointer and must outlive the type.
PbMessageType* pb_env_message_slot(PbEnv* env, const char* name) {
    void** slot = pb_namemap_slot(env->messages, name);
    if (!*slot) {
        auto* type = static_cast<PbMessageType*>(pb_malloc(sizeof(PbMessageType)));
        type->name = name;
        type->by_number = nullptr;
        type->by_name = pb_namemap_new(0, nullptr);
        type->default_message = nullptr;
        type->env = env;
        std::memset(type->recent, 0, sizeof(type->recent));
        type->field_count = 0;
        type->read_table = nullptr;
        *slot = type;
    }
    return static_cast<PbMessageType*>(*slot);
}

void pb_message_add_field(PbEnv* env, const char* message, const PbField& field) {
    PbMessageType* type = pb_env_message_slot(env, message);
    auto* copy = static_cast<PbField*>(pb_malloc(sizeof(PbField)));
    *copy = field;
    copy->name_hash = pb_name_hash(copy->name);
    copy->resolved = nullptr;
    // Looked up before the insertion below, while the map still shows an earlier field of this
    // name. Adding a, b and a again gives places 0, 1 and 0, with field_count at 2.
    const auto* same_name = static_cast<const PbField*>(pb_namemap_find_hashed(type->by_name, copy->name, copy->name_hash));
    copy->index = same_name ? same_name->index : type->field_count++;
    pb_namemap_insert_hashed(type->by_name, copy->name, copy->name_hash, copy);
    if (copy->type == kPbMessage || copy->type == kPbEnum) {
        if (env->pending_count == env->pending_capacity) {
            env->pending_capacity = env->pending_capacity ? env->pending_capacity * 2 : 16;
            env->pending = static_cast<PbField**>(
                pb_realloc(env->pending, sizeof(PbField*) * static_cast<std::size_t>(env->pending_capacity)));
        }
        env->pending[env->pending_count++] = copy;
    }
}

// Must follow the last pb_message_add_field, as new fields cannot be found by number until then.
// Calling it again rebuilds the index from all the fields by name.
void pb_message_finalize(PbEnv* env, const char* message) {
    PbMessageType* type = pb_env_message_slot(env, message);
    const int count = static_cast<int>(type->by_name->count);
    NumberCollector collector{static_cast<PbIntPair*>(pb_malloc(sizeof(PbIntPair) * (count ? count : 1))), 0};
    pb_namemap_each_with(type->by_name, collect_number, &collector);
    pb_intmap_delete(type->by_number);
    type->by_number = pb_intmap_new(collector.pairs, collector.count);
    // The table was filled from the old number index; clearing the pointer makes the next
    // pb_read_table build a new one.
    pb_free(type->read_table);
    type->read_table = nullptr;
    pb_free(collector.pairs);
}

void pb_enum_register(PbEnv* env, const char* name, const PbNamePair* values, int count) {
    void** slot = pb_namemap_slot(env->enums, name);
    // The first registration of a name wins and later ones are ignored, unlike messages, which
    // take on further fields.
    if (*slot) return;
    auto* type = static_cast<PbEnumType*>(pb_malloc(sizeof(PbEnumType)));
    type->name = name;
    PbIntPair* pairs = static_cast<PbIntPair*>(pb_malloc(sizeof(PbIntPair) * (count > 0 ? count : 1)));
    for (int i = 0; i < count; ++i) pairs[i] = PbIntPair{values[i].value, const_cast<char*>(values[i].name)};
    type->names_by_number = pb_intmap_new(pairs, count);
    pb_free(pairs);
    type->numbers_by_name = pb_nameindex_new(values, count);
    std::memset(&type->default_value, 0, sizeof(type->default_value));
    // The default is the first value listed, not the lowest: B = 2 followed by A = 0 gives 2 and
    // B.
    type->default_value.enum_value.id = count > 0 ? values[0].value : 0;
    type->default_value.enum_value.name = count > 0 ? values[0].name : nullptr;
    *slot = type;
}

// Run this after the types of a file are registered, so that fields may refer to types declared
// later. A name that is not found leaves a null reference, and the field is not queued again.
void pb_env_resolve_pending(PbEnv* env) {
    for (int i = 0; i < env->pending_count; ++i) {
        PbField* field = env->pending[i];
        if (field->type == kPbMessage) {
            field->message = field->type_name[0] ? pb_env_find_message(env, field->type_name) : nullptr;
            continue;
        }
        PbEnumType* type = field->type_name[0] ? pb_env_find_enum(env, field->type_name) : nullptr;
        field->enumeration = type;
        // Until this point an enum field's default holds just the declared name; it is read here
        // because the full value overwrites it below.
        const char* wanted = field->default_value.enum_value.name;
        int32_t number = 0;
        PbValue value;
        value.integer = 0;
        value.enum_value.id = 0;
        value.enum_value.name = nullptr;
        if (type) {
            value = type->default_value;
            // A declared default replaces the enum's first value only if the enum knows the name.
            // With RED = 1 and BLUE = 2, a wanted BLUE gives 2, while an unknown name leaves RED.
            if (wanted && wanted[0] && pb_nameindex_find(type->numbers_by_name, wanted, &number) == 0) {
                value.enum_value.id = number;
                value.enum_value.name = pb_enum_name(type, number);
            }
        }
        field->default_value = value;
    }
    // Only the count is reset: the array is reused by the next registration and freed with the
    // environment.
    env->pending_count = 0;
}
