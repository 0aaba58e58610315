/*
 * Checks the schema side: what a new environment already knows, how compiled descriptor sets are
 * registered, and what lookups answer for fields, enums and defaults. Registration turns the bytes
 * of a set into message and enum types held in name maps, links fields to the types they refer to,
 * and holds back files whose dependencies are not known. It returns 0 on success and 1 on failure,
 * with the reason kept in the environment until it is taken. Each test creates and deletes its own
 * environment.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "extensions/protobuf/pb_rmessage.h"
#include "fixtures.h"

namespace {

// A null name starts the walk, and each call moves name on to the next entry until null is
// returned.
int count_values(const PbNameMap* map) {
    int n = 0;
    const char* name = nullptr;
    while (pb_namemap_next(map, &name)) ++n;
    return n;
}

// The default of an integer field, read as a signed 64-bit value. The message must exist in the
// environment; an unknown field gives 0.
int64_t default_integer(PbEnv* env, const char* message, const char* field) {
    PbValue v;
    pb_message_field_default(pb_env_find_message(env, message), field, &v);
    return static_cast<int64_t>(v.integer);
}

}  // namespace

TEST(PbBuiltinSchema, NewEnvironmentKnowsTheDescriptorSchema) {
    PbEnv* env = pb_env_new();
    EXPECT_EQ(count_values(env->messages), 20);
    EXPECT_EQ(count_values(env->enums), 4);
    EXPECT_EQ(env->files->count, 1u);
    // A lookup by name returns the stored value, so an entry that holds null looks the same as no
    // entry. The slot below gives the address of the value instead, and the unchanged count shows
    // that the name was already there and was not just added.
    EXPECT_EQ(pb_namemap_find(env->files, "descriptor"), nullptr) << "the built-in file has no pool";
    void** slot = pb_namemap_slot(env->files, "descriptor");
    EXPECT_EQ(env->files->count, 1u) << "but its name is in the map of files";
    EXPECT_EQ(*slot, nullptr);

    const char* type_name = nullptr;
    // The kind is the sum of a base kind and a flag for repeated fields. For messages and enums
    // the type's full name comes back through the last argument, which may be null, as for "path"
    // below.
    EXPECT_EQ(pb_env_field_kind(env, "google.protobuf.FileDescriptorSet", "file", &type_name),
              kPbKindMessage + kPbKindRepeated);
    EXPECT_STREQ(type_name, "google.protobuf.FileDescriptorProto");
    EXPECT_EQ(pb_env_field_kind(env, "google.protobuf.FieldDescriptorProto", "type", &type_name), kPbKindEnum);
    EXPECT_STREQ(type_name, "google.protobuf.FieldDescriptorProto.Type");
    EXPECT_EQ(pb_env_field_kind(env, "google.protobuf.SourceCodeInfo.Location", "path", nullptr),
              kPbKindInteger + kPbKindRepeated);
    EXPECT_EQ(pb_env_enum_id(env, "google.protobuf.FieldDescriptorProto.Type", "TYPE_SINT64"), 18);
    EXPECT_EQ(pb_env_enum_id(env, "google.protobuf.FieldDescriptorProto.Label", "LABEL_REPEATED"), 3);
    EXPECT_EQ(pb_env_enum_id(env, "google.protobuf.FieldOptions.CType", "STRING_PIECE"), 2);

    PbValue v;
    // The call returns the field's type and fills v; for an enum, v carries both the number and
    // the name of the default.
    EXPECT_EQ(pb_message_field_default(pb_env_find_message(env, "google.protobuf.FileOptions"), "optimize_for", &v), kPbEnum);
    EXPECT_EQ(v.enum_value.id, 1);
    EXPECT_STREQ(v.enum_value.name, "SPEED");
    EXPECT_EQ(pb_message_field_default(pb_env_find_message(env, "google.protobuf.FieldOptions"), "ctype", &v), kPbEnum);
    EXPECT_EQ(v.enum_value.id, 0);
    EXPECT_STREQ(v.enum_value.name, "STRING");

    // No built-in field is packed.
    const char* name = nullptr;
    // The outer walk goes over the types and the inner one over their fields, each with a name
    // cursor of its own that starts at null.
    while (auto* type = static_cast<PbMessageType*>(pb_namemap_next(env->messages, &name))) {
        const char* field_name = nullptr;
        while (auto* field = static_cast<PbField*>(pb_namemap_next(type->by_name, &field_name))) {
            EXPECT_NE(field->label, kPbPacked) << type->name << "." << field->name;
            // A message field must already point to its type, although nothing has been registered
            // in this environment.
            if (field->type == kPbMessage) {
                EXPECT_NE(field->message, nullptr) << field->name;
            }
        }
    }
    pb_env_delete(env);
}

TEST(PbEnvQueries, KindsAndMisses) {
    PbEnv* env = env_with({"all_types.pb"});
    const struct {
        const char* field;
        int kind;
    } cases[] = {
        {"d", kPbKindReal},         {"f", kPbKindReal},        {"i64", kPbKindInt64},
        {"u64", kPbKindUint},       {"i32", kPbKindInteger},   {"f64", kPbKindFixed64},
        {"f32", kPbKindFixed32},    {"b", kPbKindBoolean},     {"s", kPbKindString},
        {"inner", kPbKindMessage},  {"by", kPbKindBytes},      {"u32", kPbKindUint},
        {"color", kPbKindEnum},     {"sf32", kPbKindFixed32},  {"sf64", kPbKindFixed64},
        {"s32", kPbKindInteger},    {"s64", kPbKindInt64},     {"p_i32", kPbKindInteger + 128},
        {"r_s", kPbKindString + 128}, {"r_inner", kPbKindMessage + 128}, {"missing", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pb_env_field_kind(env, "test.AllTypes", c.field, nullptr), c.kind) << c.field;
    }
    const char* type_name = nullptr;
    pb_env_field_kind(env, "test.AllTypes", "color", &type_name);
    EXPECT_STREQ(type_name, "test.Color");
    // Without a field name the call only asks whether the type exists: -1 if it does, 0 if not.
    // With a name, 0 stands for an unknown type and an unknown field alike.
    EXPECT_EQ(pb_env_field_kind(env, "test.AllTypes", nullptr, nullptr), -1);
    EXPECT_EQ(pb_env_field_kind(env, "test.Nope", nullptr, nullptr), 0);
    EXPECT_EQ(pb_env_field_kind(env, "test.Nope", "d", nullptr), 0);
    EXPECT_EQ(pb_env_enum_id(env, "test.Color", "BLUE"), 5);
    // Unknown value names and unknown enums both answer -1.
    EXPECT_EQ(pb_env_enum_id(env, "test.Color", "PINK"), -1);
    EXPECT_EQ(pb_env_enum_id(env, "test.Shade", "BLUE"), -1);
    PbValue v;
    // A miss returns -1 and still clears the value, so v does not keep what was in it before.
    EXPECT_EQ(pb_message_field_default(pb_env_find_message(env, "test.AllTypes"), "zzz", &v), -1);
    EXPECT_EQ(v.integer, 0u);
    pb_env_delete(env);
}

TEST(PbRegister, LabelsDefaultsAndReferences) {
    PbEnv* env = env_with({"all_types.pb"});
    PbMessageType* all = pb_env_find_message(env, "test.AllTypes");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(pb_message_field(all, "p_i32")->label, kPbPacked);
    EXPECT_EQ(pb_message_field(all, "r_i32")->label, kPbRepeated);
    EXPECT_EQ(pb_message_field(all, "d")->label, kPbOptional);
    // Pointers are compared, not names: the field must refer to the very type object that the
    // environment holds.
    EXPECT_EQ(pb_message_field(all, "inner")->message, pb_env_find_message(env, "test.Inner"));
    EXPECT_EQ(pb_message_field(all, "color")->enumeration, pb_env_find_enum(env, "test.Color"));

    const char* d = "test.Defaults";
    EXPECT_EQ(default_integer(env, d, "a"), -5) << "sign-extended to 64 bits";
    EXPECT_EQ(default_integer(env, d, "flag"), 1);
    EXPECT_EQ(default_integer(env, d, "caps"), 0);
    // The all-ones unsigned value passes through the signed helper as -1, and the cast restores
    // it.
    EXPECT_EQ(static_cast<uint64_t>(default_integer(env, d, "big")), ~0ull);
    EXPECT_EQ(default_integer(env, d, "f64"), 7);
    // Above the signed 32-bit range, so this would come out negative if it were sign-extended like
    // "a".
    EXPECT_EQ(default_integer(env, d, "u32"), 4000000000);
    EXPECT_EQ(pb_message_field(pb_env_find_message(env, d), "req")->label, kPbRequired);
    PbValue v;
    pb_message_field_default(pb_env_find_message(env, d), "x", &v);
    EXPECT_EQ(v.real, 1.5);
    pb_message_field_default(pb_env_find_message(env, d), "fl", &v);
    EXPECT_EQ(v.real, -2.25);
    pb_message_field_default(pb_env_find_message(env, d), "name", &v);
    EXPECT_EQ(std::string(v.slice.data, static_cast<std::size_t>(v.slice.length)), "hello");
    pb_message_field_default(pb_env_find_message(env, d), "empty", &v);
    EXPECT_EQ(v.slice.length, 0);
    pb_message_field_default(pb_env_find_message(env, d), "c", &v);
    EXPECT_EQ(v.enum_value.id, 5);
    EXPECT_STREQ(v.enum_value.name, "BLUE");
    // RED has the number 1, so a default of plain 0 would not even be a value this test expects
    // for the enum.
    pb_message_field_default(pb_env_find_message(env, d), "first", &v);
    EXPECT_EQ(v.enum_value.id, 1) << "without a default an enum field takes the first value listed";
    EXPECT_STREQ(v.enum_value.name, "RED");

    // Extensions join their extendee under their full names.
    EXPECT_EQ(pb_env_field_kind(env, "test.Extended", "test.ext_a", nullptr), kPbKindInteger);
    EXPECT_EQ(pb_env_field_kind(env, "test.Extended", "test.ext_b", nullptr), kPbKindString);
    EXPECT_NE(pb_message_field_by_number(pb_env_find_message(env, "test.Extended"), 101), nullptr);
    pb_env_delete(env);
}

TEST(PbRegister, DependencyOrderAndFailures) {
    const std::string base = fixture("base.pb");
    const std::string dependent = fixture("dependent.pb");
    {
        // The first file depends on the second: two passes register both.
        PbEnv* env = pb_env_new();
        // Joining two serialized sets gives one set holding the files of both, because repeated
        // fields of protobuf messages add up when the bytes are concatenated.
        const std::string both = dependent + base;
        EXPECT_EQ(pb_env_register(env, slice_of(both)), 0) << env->last_error;
        EXPECT_NE(pb_env_find_message(env, "dependent.Shape"), nullptr);
        EXPECT_EQ(pb_message_field(pb_env_find_message(env, "dependent.Shape"), "points")->message,
                  pb_env_find_message(env, "base.Point"));
        // The whole set can be sent again: the result is 0, not an error about duplicates.
        EXPECT_EQ(pb_env_register(env, slice_of(both)), 0) << "files registered already change nothing";
        pb_env_delete(env);
    }
    {
        PbEnv* env = pb_env_new();
        // The dependent file alone cannot be resolved. The environment remains usable, and the
        // same bytes register further down once base.pb has been added.
        EXPECT_EQ(pb_env_register(env, slice_of(dependent)), 1);
        EXPECT_STREQ(pb_env_take_error(env), "register dependency error");
        // Taking the error also clears it, so the second call gives an empty string. Reading
        // last_error directly, as elsewhere, leaves it in place.
        EXPECT_STREQ(pb_env_take_error(env), "");
        EXPECT_EQ(pb_env_register(env, slice_of(base)), 0);
        EXPECT_EQ(pb_env_register(env, slice_of(dependent)), 0) << "once its dependency is known";
        pb_env_delete(env);
    }
    {
        // What registered before a failure stays registered.
        PbEnv* env = pb_env_new();
        const std::string mixed = fixture("all_types.pb") + dependent;
        // The result is 1 although part of the set went in, so a failure does not mean that the
        // environment is unchanged.
        EXPECT_EQ(pb_env_register(env, slice_of(mixed)), 1);
        EXPECT_STREQ(env->last_error, "register dependency error");
        EXPECT_NE(pb_env_find_message(env, "test.AllTypes"), nullptr);
        pb_env_delete(env);
    }
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } failures[] = {
        {"empty set", std::string(), "register empty"},
        {"garbage", std::string("\x0f\xff\x01", 3), "register open google.protobuf.FileDescriptorSet fail"},
        {"truncated", base.substr(0, base.size() - 3), "register open google.protobuf.FileDescriptorSet fail"},
    };
    for (const auto& f : failures) {
        // A new environment for each case, so no error text or registered type carries over. The
        // garbage starts with 0x0f, whose wire type 7 does not exist, and the truncated set lacks
        // its last 3 bytes; both fail when the set is opened, before any file in it is looked at.
        PbEnv* env = pb_env_new();
        EXPECT_EQ(pb_env_register(env, slice_of(f.bytes)), 1) << f.what;
        EXPECT_STREQ(env->last_error, f.error) << f.what;
        pb_env_delete(env);
    }
}

TEST(PbRegister, DependingOnTheBuiltinFileWaitsForARealOne) {
    // A set whose file imports "descriptor": the built-in file does not count as registered.
    PbEnv* env = pb_env_new();
    std::string file;
    // Appends one length-delimited field to the file: the key is number * 8 + 2, then a one-byte
    // length, which limits the text to 127 bytes.
    auto put = [&file](int number, const std::string& text) {
        file += static_cast<char>(number << 3 | 2);
        file += static_cast<char>(text.size());
        file += text;
    };
    // In a file descriptor, field 1 is the file's name and field 3 a dependency.
    put(1, "user.proto");
    put(3, "descriptor");
    std::string set;
    set += static_cast<char>(0x0a);
    // The file is 24 bytes long, two fields of 2 + 10, so its length fits in one byte.
    set += static_cast<char>(file.size());
    set += file;
    EXPECT_EQ(pb_env_register(env, slice_of(set)), 1);
    EXPECT_STREQ(env->last_error, "register dependency error");

    std::string builtin_name;
    builtin_name += static_cast<char>(0x0a);
    // Twelve bytes of file: a key, a length of 10 and the ten letters of the name. A file with a
    // name and nothing else is enough to register.
    builtin_name += static_cast<char>(0x0c);
    builtin_name += static_cast<char>(0x0a);
    builtin_name += static_cast<char>(0x0a);
    builtin_name += "descriptor";
    EXPECT_EQ(pb_env_register(env, slice_of(builtin_name)), 0);
    // The bytes refused above go through unchanged, since "descriptor" now stands for a registered
    // file.
    EXPECT_EQ(pb_env_register(env, slice_of(set)), 0);
    // The lookup must now give a stored value, not the null that the built-in name had.
    EXPECT_NE(pb_namemap_find(env->files, "user.proto"), nullptr);
    pb_env_delete(env);
}
