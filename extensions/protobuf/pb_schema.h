#pragma once

#include <cstddef>
#include <cstdint>

#include "extensions/protobuf/pb_maps.h"
#include "extensions/protobuf/pb_string_pool.h"
#include "extensions/protobuf/pb_value.h"
#include "extensions/protobuf/pb_wire.h"

// Field type numbers as the descriptor numbers them.
enum PbFieldType : int32_t {
    kPbDouble = 1,
    kPbFloat = 2,
    kPbInt64 = 3,
    kPbUint64 = 4,
    kPbInt32 = 5,
    kPbFixed64 = 6,
    kPbFixed32 = 7,
    kPbBool = 8,
    kPbString = 9,
    kPbGroup = 10,
    kPbMessage = 11,
    kPbBytes = 12,
    kPbUint32 = 13,
    kPbEnum = 14,
    kPbSfixed32 = 15,
    kPbSfixed64 = 16,
    kPbSint32 = 17,
    kPbSint64 = 18,
};

enum PbLabel : int32_t {
    kPbOptional = 0,
    kPbRequired = 1,
    kPbRepeated = 2,
    kPbPacked = 3,
};

// Value kinds handed to readers' callers; repeated and packed fields add kPbKindRepeated.
enum PbKind : int {
    kPbKindInvalid = 0,
    kPbKindInteger = 1,
    kPbKindReal = 2,
    kPbKindBoolean = 3,
    kPbKindEnum = 4,
    kPbKindString = 5,
    kPbKindMessage = 6,
    kPbKindFixed64 = 7,
    kPbKindFixed32 = 8,
    kPbKindBytes = 9,
    kPbKindInt64 = 10,
    kPbKindUint = 11,
    kPbKindRepeated = 128,
};

struct PbEnv;
struct PbMessageType;
struct PbEnumType;
struct PbReadMessage;
struct PbReadTable;

struct PbField {
    int32_t number;
    const char* name;
    uint32_t name_hash;
    int32_t type;
    int32_t label;
    PbValue default_value;
    // For messages and enums: the referenced type once resolved (null while unresolved), and
    // its full name as declared (empty when none).
    union {
        PbMessageType* message;
        PbEnumType* enumeration;
        void* resolved;
    };
    const char* type_name;
    // Its place among the fields of its message, shared by fields of the same name: read
    // messages keep a value slot per place.
    int32_t index;
};

// Recent name lookups of a message type by the caller's key pointer. An entry is used only
// when the key still reads as the field's name, so a reused pointer cannot mislead it.
struct PbFieldCacheEntry {
    const char* key;
    PbField* field;
};
constexpr int kPbFieldCache = 64;  // indexed by the top 6 bits of a pointer hash

struct PbMessageType {
    const char* name;
    PbIntMap* by_number;
    PbNameMap* by_name;
    PbReadMessage* default_message;
    PbEnv* env;
    mutable PbFieldCacheEntry recent[kPbFieldCache];
    int32_t field_count;  // distinct field names, so places 0 to field_count - 1
    // How read messages store each field number's atoms: made on first use, dropped (with
    // pb_free) whenever the fields by number change.
    PbReadTable* read_table;
};

struct PbEnumType {
    const char* name;
    PbIntMap* names_by_number;  // values point at the names
    PbNameIndex* numbers_by_name;
    PbValue default_value;      // enum_value of the first value listed (0 and no name without values)
};

// Recent message lookups by the caller's name pointer, checked against the type's name like
// the field cache above; types are never removed, so an entry never dangles.
struct PbMessageCacheEntry {
    const char* key;
    PbMessageType* type;
};
constexpr int kPbMessageCache = 8;  // indexed by the top 3 bits of a pointer hash

struct PbEnv {
    PbNameMap* files;
    PbNameMap* enums;
    PbNameMap* messages;
    mutable PbMessageCacheEntry recent[kPbMessageCache];
    const char* last_error;
    // Fields of the file being registered whose type names wait for resolution.
    PbField** pending;
    int pending_count;
    int pending_capacity;
};

PbEnv* pb_env_new();
void pb_env_delete(PbEnv* env);
int pb_env_register(PbEnv* env, PbSlice buffer);
PbMessageType* pb_env_find_message(const PbEnv* env, const char* name);
PbEnumType* pb_env_find_enum(const PbEnv* env, const char* name);
int pb_env_field_kind(const PbEnv* env, const char* message, const char* field, const char** type_name);
int32_t pb_env_enum_id(const PbEnv* env, const char* enum_name, const char* value_name);
const char* pb_env_take_error(PbEnv* env);
int pb_message_field_default(const PbMessageType* type, const char* field, PbValue* value);

PbField* pb_message_field(const PbMessageType* type, const char* name);
inline PbField* pb_message_field_by_number(const PbMessageType* type, int32_t number) {
    return static_cast<PbField*>(pb_intmap_find(type->by_number, number));
}

// Per field type (index 1 to 18): its value kind and the wire type its values travel with.
// Tables in the header, because the decoders ask for every value.
inline constexpr int8_t kPbTypeKinds[19] = {
    kPbKindInvalid, kPbKindReal,    kPbKindReal,    kPbKindInt64,   kPbKindUint,
    kPbKindInteger, kPbKindFixed64, kPbKindFixed32, kPbKindBoolean, kPbKindString,
    kPbKindInvalid, kPbKindMessage, kPbKindBytes,   kPbKindUint,    kPbKindEnum,
    kPbKindFixed32, kPbKindFixed64, kPbKindInteger, kPbKindInt64};
inline constexpr int8_t kPbTypeWires[19] = {
    -1,             kPbWireFixed64, kPbWireFixed32, kPbWireVarint,  kPbWireVarint,
    kPbWireVarint,  kPbWireFixed64, kPbWireFixed32, kPbWireVarint,  kPbWireLength,
    -1,             kPbWireLength,  kPbWireLength,  kPbWireVarint,  kPbWireVarint,
    kPbWireFixed32, kPbWireFixed64, kPbWireVarint,  kPbWireVarint};
inline constexpr const char* kPbKindNames[12] = {"invalid", "integer", "real",    "boolean", "enum", "string",
                                                 "message", "fixed64", "fixed32", "bytes",   "int64", "uint"};

// The value kind of a field type, without the repeated flag.
inline int pb_type_kind(int32_t type) {
    return type >= 1 && type <= 18 ? kPbTypeKinds[type] : static_cast<int>(kPbKindInvalid);
}
inline const char* pb_kind_name(int kind) {
    kind &= ~kPbKindRepeated;
    return kind >= 0 && kind <= kPbKindUint ? kPbKindNames[kind] : kPbKindNames[0];
}
// The wire type a field's values travel with, or -1 for groups and unknown types.
inline int pb_type_wire(int32_t type) {
    return type >= 1 && type <= 18 ? kPbTypeWires[type] : -1;
}
// The name of an enum value, or null when the enum does not define it.
const char* pb_enum_name(const PbEnumType* type, int32_t number);

// Schema building, shared by registration and the built-in schema.
PbMessageType* pb_env_message_slot(PbEnv* env, const char* name);
void pb_message_add_field(PbEnv* env, const char* message, const PbField& field);
void pb_message_finalize(PbEnv* env, const char* message);
void pb_enum_register(PbEnv* env, const char* name, const PbNamePair* values, int count);
void pb_env_resolve_pending(PbEnv* env);
// Reads the built-in descriptor schema into a new environment.
void pb_env_bootstrap(PbEnv* env);
