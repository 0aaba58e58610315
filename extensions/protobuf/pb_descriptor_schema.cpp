/*
 * Turns constant tables describing the messages and enums of descriptor.proto into one binary
 * record. Each table row is a SchemaField; kMessages and kEnums gather the tables under their full
 * names, encode_schema walks those two lists through the put_ helpers into a string, and
 * pb_descriptor_schema_data hands that string out as a slice. The record holds flat lists instead
 * of nested messages, so order alone ties a name to its count and its fields. A new message needs
 * a field table, an entry in kMessages, and an entry for each message or enum type its rows name.
 */
#include "extensions/protobuf/pb_descriptor_schema.h"

#include <cstring>
#include <string>

#include "extensions/protobuf/pb_schema.h"
#include "extensions/protobuf/pb_wire.h"

namespace {

// One field of a built-in message. Rows of message or enum type give type_name the full name of
// that type, and the other rows leave it null, which keeps it out of the record.
struct SchemaField {
    const char* name;
    int number;
    int label;
    int type;
    const char* type_name;
    int integer_default;
    // Null when the field has no declared default. An enum default is given by its value's name,
    // not its number: "SPEED" stands for 1 in kOptimizeNumbers, "STRING" for 0 in kCTypeNumbers.
    const char* text_default;
};

struct SchemaMessage {
    const char* name;
    const SchemaField* fields;
    int count;
};

// names and numbers run in parallel: entry i of one belongs to entry i of the other, and both must
// hold at least count entries, since encode_schema reads that many from each.
struct SchemaEnum {
    const char* name;
    const char* const* names;
    const int* numbers;
    int count;
};

constexpr int O = kPbOptional, Q = kPbRequired, R = kPbRepeated;
// Has to match the name of the UninterpretedOption entry in kMessages letter for letter.
constexpr const char* kUninterpreted = "google.protobuf.UninterpretedOption";

const SchemaField kFileDescriptorSet[] = {
    {"file", 1, R, kPbMessage, "google.protobuf.FileDescriptorProto", 0, nullptr},
};
const SchemaField kFileDescriptorProto[] = {
    {"name", 1, O, kPbString, nullptr, 0, nullptr},
    {"package", 2, O, kPbString, nullptr, 0, nullptr},
    {"dependency", 3, R, kPbString, nullptr, 0, nullptr},
    {"message_type", 4, R, kPbMessage, "google.protobuf.DescriptorProto", 0, nullptr},
    {"enum_type", 5, R, kPbMessage, "google.protobuf.EnumDescriptorProto", 0, nullptr},
    {"service", 6, R, kPbMessage, "google.protobuf.ServiceDescriptorProto", 0, nullptr},
    {"extension", 7, R, kPbMessage, "google.protobuf.FieldDescriptorProto", 0, nullptr},
    {"options", 8, O, kPbMessage, "google.protobuf.FileOptions", 0, nullptr},
    {"source_code_info", 9, O, kPbMessage, "google.protobuf.SourceCodeInfo", 0, nullptr},
};
// Rows are encoded in the order they stand here, which need not be the order of the numbers:
// extension (6) comes before nested_type (3). The number in the row, not its position, identifies
// the field on the wire.
const SchemaField kDescriptorProto[] = {
    {"name", 1, O, kPbString, nullptr, 0, nullptr},
    {"field", 2, R, kPbMessage, "google.protobuf.FieldDescriptorProto", 0, nullptr},
    {"extension", 6, R, kPbMessage, "google.protobuf.FieldDescriptorProto", 0, nullptr},
    {"nested_type", 3, R, kPbMessage, "google.protobuf.DescriptorProto", 0, nullptr},
    {"enum_type", 4, R, kPbMessage, "google.protobuf.EnumDescriptorProto", 0, nullptr},
    {"extension_range", 5, R, kPbMessage, "google.protobuf.DescriptorProto.ExtensionRange", 0, nullptr},
    {"options", 7, O, kPbMessage, "google.protobuf.MessageOptions", 0, nullptr},
};
const SchemaField kExtensionRange[] = {
    {"start", 1, O, kPbInt32, nullptr, 0, nullptr},
    {"end", 2, O, kPbInt32, nullptr, 0, nullptr},
};
const SchemaField kFieldDescriptorProto[] = {
    {"name", 1, O, kPbString, nullptr, 0, nullptr},
    {"number", 3, O, kPbInt32, nullptr, 0, nullptr},
    {"label", 4, O, kPbEnum, "google.protobuf.FieldDescriptorProto.Label", 0, nullptr},
    {"type", 5, O, kPbEnum, "google.protobuf.FieldDescriptorProto.Type", 0, nullptr},
    {"type_name", 6, O, kPbString, nullptr, 0, nullptr},
    {"extendee", 2, O, kPbString, nullptr, 0, nullptr},
    {"default_value", 7, O, kPbString, nullptr, 0, nullptr},
    {"options", 8, O, kPbMessage, "google.protobuf.FieldOptions", 0, nullptr},
};
const SchemaField kEnumDescriptorProto[] = {
    {"name", 1, O, kPbString, nullptr, 0, nullptr},
    {"value", 2, R, kPbMessage, "google.protobuf.EnumValueDescriptorProto", 0, nullptr},
    {"options", 3, O, kPbMessage, "google.protobuf.EnumOptions", 0, nullptr},
};
const SchemaField kEnumValueDescriptorProto[] = {
    {"name", 1, O, kPbString, nullptr, 0, nullptr},
    {"number", 2, O, kPbInt32, nullptr, 0, nullptr},
    {"options", 3, O, kPbMessage, "google.protobuf.EnumValueOptions", 0, nullptr},
};
const SchemaField kServiceDescriptorProto[] = {
    {"name", 1, O, kPbString, nullptr, 0, nullptr},
    {"method", 2, R, kPbMessage, "google.protobuf.MethodDescriptorProto", 0, nullptr},
    {"options", 3, O, kPbMessage, "google.protobuf.ServiceOptions", 0, nullptr},
};
const SchemaField kMethodDescriptorProto[] = {
    {"name", 1, O, kPbString, nullptr, 0, nullptr},
    {"input_type", 2, O, kPbString, nullptr, 0, nullptr},
    {"output_type", 3, O, kPbString, nullptr, 0, nullptr},
    {"options", 4, O, kPbMessage, "google.protobuf.MethodOptions", 0, nullptr},
};
const SchemaField kFileOptions[] = {
    {"java_package", 1, O, kPbString, nullptr, 0, nullptr},
    {"java_outer_classname", 8, O, kPbString, nullptr, 0, nullptr},
    {"java_multiple_files", 10, O, kPbBool, nullptr, 0, nullptr},
    {"java_generate_equals_and_hash", 20, O, kPbBool, nullptr, 0, nullptr},
    {"optimize_for", 9, O, kPbEnum, "google.protobuf.FileOptions.OptimizeMode", 0, "SPEED"},
    {"cc_generic_services", 16, O, kPbBool, nullptr, 0, nullptr},
    {"java_generic_services", 17, O, kPbBool, nullptr, 0, nullptr},
    {"py_generic_services", 18, O, kPbBool, nullptr, 0, nullptr},
    {"uninterpreted_option", 999, R, kPbMessage, kUninterpreted, 0, nullptr},
};
const SchemaField kMessageOptions[] = {
    {"message_set_wire_format", 1, O, kPbBool, nullptr, 0, nullptr},
    {"no_standard_descriptor_accessor", 2, O, kPbBool, nullptr, 0, nullptr},
    {"uninterpreted_option", 999, R, kPbMessage, kUninterpreted, 0, nullptr},
};
const SchemaField kFieldOptions[] = {
    {"ctype", 1, O, kPbEnum, "google.protobuf.FieldOptions.CType", 0, "STRING"},
    {"packed", 2, O, kPbBool, nullptr, 0, nullptr},
    {"deprecated", 3, O, kPbBool, nullptr, 0, nullptr},
    {"experimental_map_key", 9, O, kPbString, nullptr, 0, nullptr},
    {"uninterpreted_option", 999, R, kPbMessage, kUninterpreted, 0, nullptr},
};
// Shared by the four option messages that declare no other field; a row added here would appear in
// all of them.
const SchemaField kOnlyUninterpreted[] = {
    {"uninterpreted_option", 999, R, kPbMessage, kUninterpreted, 0, nullptr},
};
const SchemaField kUninterpretedOption[] = {
    {"name", 2, R, kPbMessage, "google.protobuf.UninterpretedOption.NamePart", 0, nullptr},
    {"identifier_value", 3, O, kPbString, nullptr, 0, nullptr},
    {"positive_int_value", 4, O, kPbUint64, nullptr, 0, nullptr},
    {"negative_int_value", 5, O, kPbInt64, nullptr, 0, nullptr},
    {"double_value", 6, O, kPbDouble, nullptr, 0, nullptr},
    {"string_value", 7, O, kPbBytes, nullptr, 0, nullptr},
    {"aggregate_value", 8, O, kPbString, nullptr, 0, nullptr},
};
const SchemaField kNamePart[] = {
    {"name_part", 1, Q, kPbString, nullptr, 0, nullptr},
    {"is_extension", 2, Q, kPbBool, nullptr, 0, nullptr},
};
const SchemaField kSourceCodeInfo[] = {
    {"location", 1, R, kPbMessage, "google.protobuf.SourceCodeInfo.Location", 0, nullptr},
};
// Rows have no column for packing. None is needed to read these lists, because decode_field
// accepts a repeated int32 either as separate varints or as one packed payload.
const SchemaField kLocation[] = {
    {"path", 1, R, kPbInt32, nullptr, 0, nullptr},
    {"span", 2, R, kPbInt32, nullptr, 0, nullptr},
};

// Takes the field count from the array itself, so adding a row needs no second edit. The argument
// must be the array, not a pointer to it, or sizeof would give a wrong count.
#define PB_SCHEMA_MESSAGE(name, fields) {name, fields, static_cast<int>(sizeof(fields) / sizeof(fields[0]))}
// The order of this list fixes the order of names, counts and fields in the record. Every message
// type named by a row above has its entry here, and every enum type has one in kEnums.
const SchemaMessage kMessages[] = {
    PB_SCHEMA_MESSAGE("google.protobuf.FileDescriptorSet", kFileDescriptorSet),
    PB_SCHEMA_MESSAGE("google.protobuf.FileDescriptorProto", kFileDescriptorProto),
    PB_SCHEMA_MESSAGE("google.protobuf.DescriptorProto", kDescriptorProto),
    PB_SCHEMA_MESSAGE("google.protobuf.DescriptorProto.ExtensionRange", kExtensionRange),
    PB_SCHEMA_MESSAGE("google.protobuf.FieldDescriptorProto", kFieldDescriptorProto),
    PB_SCHEMA_MESSAGE("google.protobuf.EnumDescriptorProto", kEnumDescriptorProto),
    PB_SCHEMA_MESSAGE("google.protobuf.EnumValueDescriptorProto", kEnumValueDescriptorProto),
    PB_SCHEMA_MESSAGE("google.protobuf.ServiceDescriptorProto", kServiceDescriptorProto),
    PB_SCHEMA_MESSAGE("google.protobuf.MethodDescriptorProto", kMethodDescriptorProto),
    PB_SCHEMA_MESSAGE("google.protobuf.FileOptions", kFileOptions),
    PB_SCHEMA_MESSAGE("google.protobuf.MessageOptions", kMessageOptions),
    PB_SCHEMA_MESSAGE("google.protobuf.FieldOptions", kFieldOptions),
    PB_SCHEMA_MESSAGE("google.protobuf.EnumOptions", kOnlyUninterpreted),
    PB_SCHEMA_MESSAGE("google.protobuf.EnumValueOptions", kOnlyUninterpreted),
    PB_SCHEMA_MESSAGE("google.protobuf.ServiceOptions", kOnlyUninterpreted),
    PB_SCHEMA_MESSAGE("google.protobuf.MethodOptions", kOnlyUninterpreted),
    PB_SCHEMA_MESSAGE("google.protobuf.UninterpretedOption", kUninterpretedOption),
    PB_SCHEMA_MESSAGE("google.protobuf.UninterpretedOption.NamePart", kNamePart),
    PB_SCHEMA_MESSAGE("google.protobuf.SourceCodeInfo", kSourceCodeInfo),
    PB_SCHEMA_MESSAGE("google.protobuf.SourceCodeInfo.Location", kLocation),
};
#undef PB_SCHEMA_MESSAGE

// Position i here pairs with position i of kTypeNumbers, so a name inserted in the middle needs
// its number inserted at the same place.
const char* const kTypeNames[] = {
    "TYPE_DOUBLE", "TYPE_FLOAT", "TYPE_INT64",  "TYPE_UINT64",   "TYPE_INT32",    "TYPE_FIXED64",
    "TYPE_FIXED32", "TYPE_BOOL", "TYPE_STRING", "TYPE_GROUP",    "TYPE_MESSAGE",  "TYPE_BYTES",
    "TYPE_UINT32", "TYPE_ENUM",  "TYPE_SFIXED32", "TYPE_SFIXED64", "TYPE_SINT32", "TYPE_SINT64"};
const int kTypeNumbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
const char* const kLabelNames[] = {"LABEL_OPTIONAL", "LABEL_REQUIRED", "LABEL_REPEATED"};
const int kLabelNumbers[] = {1, 2, 3};
const char* const kOptimizeNames[] = {"SPEED", "CODE_SIZE", "LITE_RUNTIME"};
const int kOptimizeNumbers[] = {1, 2, 3};
const char* const kCTypeNames[] = {"STRING", "CORD", "STRING_PIECE"};
const int kCTypeNumbers[] = {0, 1, 2};

// Unlike in kMessages, the counts are written by hand: change one together with its two arrays. A
// count too small drops values, and one too large reads past the end.
const SchemaEnum kEnums[] = {
    {"google.protobuf.FieldDescriptorProto.Type", kTypeNames, kTypeNumbers, 18},
    {"google.protobuf.FieldDescriptorProto.Label", kLabelNames, kLabelNumbers, 3},
    {"google.protobuf.FileOptions.OptimizeMode", kOptimizeNames, kOptimizeNumbers, 3},
    {"google.protobuf.FieldOptions.CType", kCTypeNames, kCTypeNumbers, 3},
};

// Appends a base-128 varint, low seven bits first: 300 becomes the bytes AC 02. The encoder takes
// the value as low and high 32-bit halves, and the buffer has room for the longest varint.
void put_varint(std::string& out, uint64_t value) {
    uint8_t bytes[kPbMaxVarint];
    const int n = pb_varint_encode64(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32), bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
}

// The key holds the field number above three bits of wire type, which pb_decode takes apart again
// with >> 3 and & 7. Number 5 with wire type 2 gives 5 * 8 + 2 = 42, the byte 2A.
void put_tag(std::string& out, int number, uint32_t wire) {
    put_varint(out, static_cast<uint32_t>(number) << 3 | wire);
}

// Writes key, length, then content. The length must be known before the content is appended, which
// is why nested records are first built as strings of their own.
void put_bytes(std::string& out, int number, const std::string& bytes) {
    put_tag(out, number, kPbWireLength);
    put_varint(out, bytes.size());
    out += bytes;
}

// Texts carry their terminating zero byte, so they can be used in place.
void put_text(std::string& out, int number, const char* text) {
    // The explicit length makes the string constructor take the zero byte too, and it is counted
    // in the written length: "name" as field 1 becomes 0A 05, the four letters, 00.
    put_bytes(out, number, std::string(text, std::strlen(text) + 1));
}

// Going through uint32_t keeps the upper half zero, so a negative value would take five bytes and
// not the ten of a sign-extended 64-bit varint.
void put_int(std::string& out, int number, int value) {
    put_tag(out, number, kPbWireVarint);
    put_varint(out, static_cast<uint32_t>(value));
}

// Encodes one row as a nested record for encode_schema to wrap. Name, number, label and type are
// written for every row; the type name and the defaults are left out when null or zero, so a
// reader has to take their absence as "none".
std::string field_record(const SchemaField& f) {
    std::string record;
    put_text(record, 1, f.name);
    put_int(record, 2, f.number);
    put_int(record, 3, f.label);
    put_int(record, 4, f.type);
    if (f.type_name) put_text(record, 5, f.type_name);
    if (f.integer_default) put_int(record, 6, f.integer_default);
    if (f.text_default) put_text(record, 7, f.text_default);
    return record;
}

// Writes the whole record as parallel lists: 3 holds message names, 4 their field counts, 5 all
// field records; 6 to 9 do the same for enums with names, counts, value names and value numbers.
// Nothing in a field record says which message owns it. The counts start 1, 9, 7, so the first
// record belongs to FileDescriptorSet, the next nine to FileDescriptorProto and the seven after
// them to DescriptorProto.
std::string encode_schema() {
    std::string out;
    put_text(out, 1, "descriptor");
    for (const SchemaMessage& m : kMessages) put_text(out, 3, m.name);
    for (const SchemaMessage& m : kMessages) put_int(out, 4, m.count);
    // Must visit the messages in the same order as the two loops above; otherwise the counts would
    // cut the field list at the wrong places.
    for (const SchemaMessage& m : kMessages) {
        for (int i = 0; i < m.count; ++i) put_bytes(out, 5, field_record(m.fields[i]));
    }
    for (const SchemaEnum& e : kEnums) put_text(out, 6, e.name);
    for (const SchemaEnum& e : kEnums) put_int(out, 7, e.count);
    for (const SchemaEnum& e : kEnums) {
        for (int i = 0; i < e.count; ++i) put_text(out, 8, e.names[i]);
    }
    // A second walk over the enums keeps the numbers in a list of their own, in step with the
    // value names just written.
    for (const SchemaEnum& e : kEnums) {
        for (int i = 0; i < e.count; ++i) put_int(out, 9, e.numbers[i]);
    }
    return out;
}

}  // namespace

// The first call encodes the tables; concurrent first calls wait for that one initialization, and
// later calls return the same bytes. The string is deliberately left without a delete, so no
// destructor at program exit can pull the names away from code still using them.
PbSlice pb_descriptor_schema_data() {
    // Built once and kept for the process: every environment's built-in names point into it.
    static const std::string* const data = new std::string(encode_schema());
    return PbSlice{data->data(), static_cast<int32_t>(data->size())};
}
