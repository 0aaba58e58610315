/*
 * Checks the two ways of reading wire bytes: a read message, built once and then queried by field
 * name and index, and a decoder that reports values to a callback. Both run on buffers encoded by
 * protoc and on short hand-written ones, against the same schema environment. The helpers turn
 * results into strings, 64-bit integers or a list of recorded calls that can be compared directly.
 * Much of the rest concerns where the two differ, above all in how far each one gets on malformed
 * input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "extensions/protobuf/pb_rmessage.h"
#include "fixtures.h"

namespace {

// One callback call, kept for later checks. The names are copied into strings, but a slice inside
// value is copied as pointer and length, so the decoded buffer has to stay alive while text() is
// used on it.
struct Seen {
    int kind;
    std::string type_name;
    PbValue value;
    int32_t number;
    std::string field;  // "" for undeclared fields
};

// The decoder hands user back untouched; here it is the vector that decode() passed in. A null
// field name marks an undeclared field and is stored as "".
void record(void* user, int kind, const char* type_name, const PbValue* value, int32_t number, const char* field) {
    static_cast<std::vector<Seen>*>(user)->push_back({kind, type_name, *value, number, field ? field : ""});
}

std::vector<Seen> decode(PbEnv* env, const char* type, const std::string& bytes, int* result) {
    std::vector<Seen> seen;
    *result = pb_decode(env, type, slice_of(bytes), record, &seen);
    return seen;
}

std::string text(const PbValue& v) { return std::string(v.slice.data, static_cast<std::size_t>(v.slice.length)); }

// Builds the string from the reported length and not up to the first zero byte, since a bytes
// field such as "by" may begin with one.
std::string rstring(PbReadMessage* m, const char* key, int index = 0) {
    int length = 0;
    const char* s = pb_rmessage_string(m, key, index, &length);
    return std::string(s, static_cast<std::size_t>(length));
}

// The reader returns the low 32 bits and stores the high 32 through the pointer. Joining them
// matters for values such as -1234567890123, which do not fit in one word.
int64_t rint(PbReadMessage* m, const char* key, int index = 0) {
    uint32_t high = 0;
    const uint32_t low = pb_rmessage_integer(m, key, index, &high);
    return static_cast<int64_t>(pb_make64(low, high));
}

class PbReading : public ::testing::Test {
protected:
    void SetUp() override { env = env_with({"all_types.pb", "proto3.pb"}); }
    void TearDown() override { pb_env_delete(env); }
    PbEnv* env = nullptr;
};

// The values of all_types.txt, as protoc encoded them.
void expect_reference_values(PbReadMessage* m) {
    // Real fields are compared with plain equality because 3.25, -1.5 and the other values used
    // are exact in binary.
    EXPECT_EQ(pb_rmessage_real(m, "d", 0), 3.25);
    EXPECT_EQ(pb_rmessage_real(m, "f", 0), -1.5);
    EXPECT_EQ(rint(m, "i64"), -1234567890123);
    EXPECT_EQ(static_cast<uint64_t>(rint(m, "u64")), ~0ull);
    // A null pointer for the high word is accepted when only the low 32 bits matter. The cast
    // brings back the sign: -7 arrives as 0xfffffff9.
    EXPECT_EQ(static_cast<int32_t>(pb_rmessage_integer(m, "i32", 0, nullptr)), -7);
    EXPECT_EQ(rint(m, "f64"), 9876543210);
    EXPECT_EQ(pb_rmessage_integer(m, "f32", 0, nullptr), 4000000000u);
    EXPECT_EQ(pb_rmessage_integer(m, "b", 0, nullptr), 1u);
    EXPECT_EQ(rstring(m, "s"), "hello");
    PbReadMessage* inner = pb_rmessage_message(m, "inner", 0);
    // A fatal assertion leaves only this helper, not the test that called it. It is here so that a
    // null sub-message is not dereferenced below.
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(pb_rmessage_integer(inner, "id", 0, nullptr), 42u);
    EXPECT_EQ(rstring(inner, "label"), "inside");
    EXPECT_EQ(rstring(m, "by"), std::string("\0\1\xff", 3));
    EXPECT_EQ(pb_rmessage_integer(m, "u32", 0, nullptr), 0xffffffffu);
    EXPECT_EQ(pb_rmessage_integer(m, "color", 0, nullptr), 5u);
    // Reading an enum field as a string gives the name of the value; reading it as an integer, as
    // above, gives its number.
    EXPECT_EQ(rstring(m, "color"), "BLUE");
    EXPECT_EQ(static_cast<int32_t>(pb_rmessage_integer(m, "sf32", 0, nullptr)), -100);
    EXPECT_EQ(rint(m, "sf64"), -200000000000);
    EXPECT_EQ(rint(m, "s32"), -65);
    EXPECT_EQ(rint(m, "s64"), -9000000000);

    ASSERT_EQ(pb_rmessage_size(m, "p_i32"), 3);
    EXPECT_EQ(static_cast<int32_t>(pb_rmessage_integer(m, "p_i32", 1, nullptr)), -2);
    EXPECT_EQ(pb_rmessage_integer(m, "p_i32", 2, nullptr), 300u);
    ASSERT_EQ(pb_rmessage_size(m, "p_s64"), 3);
    EXPECT_EQ(rint(m, "p_s64", 2), -9000000000);
    ASSERT_EQ(pb_rmessage_size(m, "p_d"), 2);
    EXPECT_EQ(pb_rmessage_real(m, "p_d", 1), -2.25);
    EXPECT_EQ(pb_rmessage_integer(m, "p_f32", 1, nullptr), 0xffffffffu);
    ASSERT_EQ(pb_rmessage_size(m, "p_color"), 2);
    EXPECT_EQ(rstring(m, "p_color", 1), "BLUE");
    EXPECT_EQ(pb_rmessage_size(m, "p_b"), 3);
    EXPECT_EQ(pb_rmessage_integer(m, "p_b", 1, nullptr), 0u);
    EXPECT_EQ(pb_rmessage_real(m, "p_f", 0), 1.5);
    ASSERT_EQ(pb_rmessage_size(m, "r_s"), 2);
    EXPECT_EQ(rstring(m, "r_s", 1), "bc");
    ASSERT_EQ(pb_rmessage_size(m, "r_inner"), 2);
    EXPECT_EQ(rstring(pb_rmessage_message(m, "r_inner", 1), "label"), "two");
    EXPECT_EQ(pb_rmessage_integer(pb_rmessage_message(m, "r_inner", 0), "id", 0, nullptr), 1u);
    EXPECT_EQ(static_cast<int32_t>(pb_rmessage_integer(m, "r_i32", 1, nullptr)), -6);
    EXPECT_EQ(rstring(m, "r_by", 0), "x");
    EXPECT_EQ(rstring(m, "r_color", 0), "GREEN");
}

}  // namespace

TEST_F(PbReading, ReadMessageMatchesProtocEncoding) {
    const std::string bytes = fixture("all_types.bin");
    for (bool copy : {false, true}) {
        // Both settings of the copy argument must give the same answers. The buffer outlives the
        // message in either case.
        PbReadMessage* m = pb_rmessage_new(env, "test.AllTypes", slice_of(bytes), copy);
        ASSERT_NE(m, nullptr) << env->last_error;
        expect_reference_values(m);
        pb_rmessage_delete(m);
    }
}

TEST_F(PbReading, CallbackDecoderMatchesProtocEncoding) {
    int result = 0;
    const std::string bytes = fixture("all_types.bin");
    const std::vector<Seen> seen = decode(env, "test.AllTypes", bytes, &result);
    ASSERT_GT(result, 0) << env->last_error;
    std::map<std::string, std::vector<Seen>> by_field;
    // Repeated and packed fields arrive as one call per element, so grouping by name rebuilds each
    // list in the order of arrival.
    for (const Seen& s : seen) by_field[s.field].push_back(s);
    EXPECT_EQ(by_field["d"][0].value.real, 3.25);
    EXPECT_EQ(by_field["d"][0].type_name, "real");
    // The low word is 0xfffffff9 and the high word 0, so the sign is lost if the 64-bit integer is
    // read directly; s64 below does fill both words.
    EXPECT_EQ(static_cast<int32_t>(pb_low(by_field["i32"][0].value)), -7);
    EXPECT_EQ(pb_high(by_field["i32"][0].value), 0u) << "32-bit types come with a zero high word";
    EXPECT_EQ(static_cast<int64_t>(by_field["s64"][0].value.integer), -9000000000);
    EXPECT_EQ(by_field["inner"][0].kind, kPbKindMessage);
    EXPECT_EQ(by_field["inner"][0].type_name, "test.Inner");
    // The callback gets a sub-message as raw bytes, not decoded: \x08\x2a is id = 42 and \x12\x06
    // introduces the six letters of the label. Going deeper takes another decode with the reported
    // type name.
    EXPECT_EQ(text(by_field["inner"][0].value), std::string("\x08\x2a\x12\x06inside", 10));
    EXPECT_EQ(by_field["color"][0].kind, kPbKindEnum);
    EXPECT_EQ(by_field["color"][0].type_name, "test.Color");
    EXPECT_EQ(by_field["color"][0].value.integer, 5u);
    ASSERT_EQ(by_field["p_i32"].size(), 3u);
    // Elements of repeated fields have 128 added to their kind, whether they were packed or sent
    // one by one.
    EXPECT_EQ(by_field["p_i32"][2].kind, kPbKindInteger + 128);
    EXPECT_EQ(by_field["p_i32"][2].value.integer, 300u);
    EXPECT_EQ(by_field["p_f"][0].value.real, 1.5);
    ASSERT_EQ(by_field["r_inner"].size(), 2u);
    EXPECT_EQ(by_field["r_inner"][1].kind, kPbKindMessage + 128);
    // An entry under the empty name would mean that some field in the buffer was not found in the
    // schema.
    EXPECT_EQ(by_field.count(""), 0u);
}

TEST_F(PbReading, Proto3PackedByDefaultDecodes) {
    const std::string bytes = fixture("proto3.bin");
    PbReadMessage* m = pb_rmessage_new(env, "p3.Numbers", slice_of(bytes));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(pb_rmessage_integer(m, "a", 0, nullptr), 150u);
    ASSERT_EQ(pb_rmessage_size(m, "values"), 3);
    EXPECT_EQ(pb_rmessage_integer(m, "values", 2, nullptr), 86942u);
    ASSERT_EQ(pb_rmessage_size(m, "reals"), 2);
    EXPECT_EQ(pb_rmessage_real(m, "reals", 1), -0.5);
    EXPECT_EQ(rstring(m, "text"), "testing");
    pb_rmessage_delete(m);

    int result = 0;
    const std::vector<Seen> seen = decode(env, "p3.Numbers", bytes, &result);
    // The result counts fields on the wire, not callback calls: values and reals each count once,
    // although values alone causes three calls.
    EXPECT_EQ(result, 4);
    int values = 0;
    for (const Seen& s : seen) values += s.field == "values";
    EXPECT_EQ(values, 3);
}

TEST_F(PbReading, DefaultsAndAbsentFields) {
    // An empty buffer is a valid message in which no field is present, so the getters answer from
    // the schema's defaults.
    PbReadMessage* m = pb_rmessage_new(env, "test.Defaults", PbSlice{"", 0});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(rint(m, "a"), -5);
    EXPECT_EQ(rstring(m, "name"), "hello");
    EXPECT_EQ(rstring(m, "c"), "BLUE");
    EXPECT_EQ(pb_rmessage_integer(m, "c", 0, nullptr), 5u);
    EXPECT_EQ(pb_rmessage_real(m, "x", 0), 1.5);
    // The size tells presence: it is 0 here although reading "a" still gave -5.
    EXPECT_EQ(pb_rmessage_size(m, "a"), 0);
    PbReadMessage* inner = pb_rmessage_message(m, "inner", 0);
    ASSERT_NE(inner, nullptr);
    // An absent sub-message is answered with a default message, not null. It belongs to the reader
    // and is not deleted separately here.
    EXPECT_EQ(pb_rmessage_message(m, "inner", 0), inner) << "the same default message twice";
    EXPECT_EQ(rstring(inner, "label"), "");
    // Field "a" exists but is an integer, so asking for a sub-message gives null and sets an
    // error. An unknown key given to the integer and string getters below simply answers 0 or "".
    EXPECT_EQ(pb_rmessage_message(m, "a", 0), nullptr);
    EXPECT_STREQ(pb_env_take_error(env), "Invalid key for sub-message");
    pb_rmessage_delete(m);

    const std::string bytes = fixture("all_types.bin");
    m = pb_rmessage_new(env, "test.AllTypes", slice_of(bytes));
    EXPECT_EQ(pb_rmessage_size(m, "i32"), 1);
    EXPECT_EQ(pb_rmessage_size(m, "r_i32"), 2);
    EXPECT_EQ(pb_rmessage_integer(m, "r_i32", 7, nullptr), 0u) << "an index past the end answers the default";
    EXPECT_EQ(pb_rmessage_integer(m, "nope", 0, nullptr), 0u);
    EXPECT_EQ(rstring(m, "nope"), "");
    pb_rmessage_delete(m);
}

TEST_F(PbReading, TextsEndInAZeroByte) {
    // The literal is split because a hex escape takes in every hex digit that follows, and a, b
    // and c are all hex digits.
    const std::string plain("\x4a\x03" "abc", 5);
    PbReadMessage* m = pb_rmessage_new(env, "test.AllTypes", slice_of(plain));
    int length = 0;
    const char* s = pb_rmessage_string(m, "s", 0, &length);
    EXPECT_EQ(length, 3);
    EXPECT_STREQ(s, "abc");
    // The input has no zero after "abc", so a terminated text cannot point into it; the pointer
    // has to lie outside the buffer.
    EXPECT_FALSE(s >= plain.data() && s < plain.data() + plain.size()) << "copied onto the heap";
    pb_rmessage_delete(m);

    const std::string zero("\x4a\x04" "abc\0", 6);
    m = pb_rmessage_new(env, "test.AllTypes", slice_of(zero));
    s = pb_rmessage_string(m, "s", 0, &length);
    EXPECT_EQ(length, 4);
    // Here the field's own last byte is zero, so the text already ends properly and the pointer is
    // the input plus 2, past the key and the length. The length stays 4 because that zero is part
    // of the value. The input must then outlive the message.
    EXPECT_EQ(s, zero.data() + 2) << "used in place";
    pb_rmessage_delete(m);
}

TEST_F(PbReading, UndeclaredFieldsAndFailures) {
    int result = 0;
    EXPECT_TRUE(decode(env, "test.AllTypes", "", &result).empty());
    EXPECT_EQ(result, 0);
    decode(env, "test.Missing", "\x08\x01", &result);
    EXPECT_EQ(result, -1);
    EXPECT_STREQ(pb_env_take_error(env), "Proto not found");
    EXPECT_EQ(pb_rmessage_new(env, "test.Missing", PbSlice{"", 0}), nullptr);
    EXPECT_STREQ(pb_env_take_error(env), "Proto not found");

    // The four keys all carry number 1001: \xc8\x3e is 0x48 + (0x3e << 7) = 8008 = 1001 * 8, and
    // the later ones add wire types 1, 2 and 5. With no declaration to consult, the kind follows
    // from the wire type alone.
    const std::string undeclared("\xc8\x3e\x07\xc9\x3e\x01\0\0\0\0\0\0\0\xca\x3e\x01z\xcd\x3e\x01\0\0\0", 23);
    std::vector<Seen> seen = decode(env, "test.AllTypes", undeclared, &result);
    ASSERT_EQ(result, 4);
    const int kinds[] = {kPbKindInteger, kPbKindFixed64, kPbKindBytes, kPbKindFixed32};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].kind, kinds[i]);
        EXPECT_EQ(seen[i].number, 1001);
        EXPECT_EQ(seen[i].field, "");
    }
    EXPECT_EQ(text(seen[2].value), "z");

    // A string sent as a varint ends the callback decode; a read message keeps the other fields.
    const std::string wrong("\x28\x07\x48\x01", 4);
    decode(env, "test.AllTypes", wrong, &result);
    // One good field comes before the bad one, giving -2; when the very first field is bad, as in
    // NumbersWithTheWrongWireTypeAreNotRead, the result is -1.
    EXPECT_EQ(result, -2);
    PbReadMessage* m = pb_rmessage_new(env, "test.AllTypes", slice_of(wrong));
    // A message is returned even though an error was recorded, so a non-null pointer alone does
    // not mean that every field was read.
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(env->last_error, "rmessage decode data error");
    EXPECT_EQ(pb_rmessage_integer(m, "i32", 0, nullptr), 7u);
    EXPECT_EQ(pb_rmessage_size(m, "s"), 0);
    pb_rmessage_delete(m);

    // The field declares 5 bytes but 3 follow. The buffer cannot be divided into fields, so there
    // is no partial message to return, unlike the mismatch above.
    EXPECT_EQ(pb_rmessage_new(env, "test.AllTypes", PbSlice{"\x0a\x05" "abc", 5}), nullptr);
    EXPECT_STREQ(env->last_error, "rmessage decode context error");
    decode(env, "test.AllTypes", std::string("\x28\x01\x0a\x05" "abc", 7), &result);
    EXPECT_EQ(result, -2) << "the cut result minus 1";
    EXPECT_STREQ(env->last_error, "decode context error");
}

TEST_F(PbReading, PackedPayloadRules) {
    PbArray array;
    pb_array_init(&array);
    const uint8_t twelve[12] = {};
    // A payload of fixed-size elements must divide evenly: 12 bytes are no whole number of doubles
    // but make three fixed32 values. Strings cannot be packed at any length.
    EXPECT_EQ(pb_unpack_packed(twelve, 12, kPbDouble, &array), -1);
    EXPECT_EQ(pb_unpack_packed(twelve, 12, kPbFixed32, &array), 3);
    EXPECT_EQ(pb_unpack_packed(twelve, 6, kPbFloat, &array), -1);
    EXPECT_EQ(pb_unpack_packed(twelve, 4, kPbString, &array), -1);
    const uint8_t varints[] = {0x01, 0x03, 0xac, 0x02};
    EXPECT_EQ(pb_unpack_packed(varints, 4, kPbSint32, &array), 3);
    // Results are appended. The three fixed32 values hold indexes 0 to 2 and the failed calls left
    // nothing behind, so the varints 1, 3 and 300 start at index 3, and index 4 holds 3, which is
    // -2 in zigzag.
    EXPECT_EQ(static_cast<int32_t>(pb_low(array.storage[4])), -2);
    // Three bytes end on 0xac, whose continuation bit promises another byte.
    EXPECT_EQ(pb_unpack_packed(varints, 3, kPbInt32, &array), -1) << "a varint running past the end";
    pb_array_release(&array);

    // A packed double field of 12 bytes yields no element.
    const std::string bad("\xb2\x01\x0c" "000000000000", 15);
    PbReadMessage* m = pb_rmessage_new(env, "test.AllTypes", slice_of(bad));
    EXPECT_STREQ(env->last_error, "rmessage decode packed data error");
    EXPECT_EQ(pb_rmessage_size(m, "p_d"), 0);
    pb_rmessage_delete(m);

    // Repeated fields accept both the packed and the element form.
    const std::string mixed("\xa0\x01\x09\xa2\x01\x02\x0a\x0b\x82\x02\x02\x07\x08", 13);
    // The buffer gives p_i32 a single 9 and then a packed 10 and 11, which are joined in that
    // order. Field r_i32 is not declared packed, yet its packed 7 and 8 are read as well.
    m = pb_rmessage_new(env, "test.AllTypes", slice_of(mixed));
    ASSERT_EQ(pb_rmessage_size(m, "p_i32"), 3);
    EXPECT_EQ(pb_rmessage_integer(m, "p_i32", 2, nullptr), 11u);
    ASSERT_EQ(pb_rmessage_size(m, "r_i32"), 2);
    EXPECT_EQ(pb_rmessage_integer(m, "r_i32", 1, nullptr), 8u);
    pb_rmessage_delete(m);

    int result = 0;
    const std::vector<Seen> seen = decode(env, "test.AllTypes", mixed, &result);
    // Three fields on the wire, five elements reported.
    EXPECT_EQ(result, 3);
    ASSERT_EQ(seen.size(), 5u);
    for (const Seen& s : seen) EXPECT_EQ(s.kind, kPbKindInteger + 128);
}

TEST_F(PbReading, SingleFieldSentTwiceAnswersTheLastValue) {
    const std::string twice("\x28\x01\x28\x02", 4);
    PbReadMessage* m = pb_rmessage_new(env, "test.AllTypes", slice_of(twice));
    EXPECT_EQ(pb_rmessage_integer(m, "i32", 0, nullptr), 2u);
    EXPECT_EQ(pb_rmessage_size(m, "i32"), 1);
    pb_rmessage_delete(m);
}

TEST_F(PbReading, FieldsATypeGainsLaterAnswerDefaultsInMessagesReadBefore) {
    // base = 5 and field 150 = 7; field 150 is added afterwards, as a later file's extension would.
    const std::string bytes("\x08\x05\xb0\x09\x07", 5);
    // This has to be read before the field is added: number 150 is still undeclared, so its value
    // 7 is not kept under any name.
    PbReadMessage* before = pb_rmessage_new(env, "test.Extended", slice_of(bytes));
    PbField later;
    // Zeroing covers the members not set below, so that no stray pointer or label enters the
    // schema.
    std::memset(&later, 0, sizeof(later));
    later.number = 150;
    later.name = "later";
    later.type = kPbInt32;
    later.type_name = "";
    later.default_value.integer = 3;
    pb_message_add_field(env, "test.Extended", later);
    // The type is finalized again after the addition and before the next message is read with it.
    pb_message_finalize(env, "test.Extended");
    PbReadMessage* after = pb_rmessage_new(env, "test.Extended", slice_of(bytes));
    EXPECT_EQ(rint(before, "base"), 5);
    // The older message finds the name in the changed type but has no value for it, so it answers
    // the new default 3, while the one read afterwards answers 7.
    EXPECT_EQ(rint(before, "later"), 3);
    EXPECT_EQ(pb_rmessage_size(before, "later"), 0);
    EXPECT_EQ(rint(after, "later"), 7);
    pb_rmessage_delete(before);
    pb_rmessage_delete(after);
}

TEST_F(PbReading, NumbersWithTheWrongWireTypeAreNotRead) {
    // i32 (field 5) sent as fixed64 and as a length-delimited value.
    const std::string wrong("\x29\x01\x02\x03\x04\x05\x06\x07\x08\x2a\x01z\x08\x01", 14);
    PbReadMessage* m = pb_rmessage_new(env, "test.AllTypes", slice_of(wrong));
    ASSERT_NE(m, nullptr);
    // Both i32 values are dropped, as is the final \x08\x01, which sends the double field 1 as a
    // varint. The callback decoder stops at the first of them.
    EXPECT_EQ(pb_rmessage_size(m, "i32"), 0);
    EXPECT_EQ(pb_rmessage_integer(m, "i32", 0, nullptr), 0u);
    pb_rmessage_delete(m);
    int result = 0;
    decode(env, "test.AllTypes", wrong, &result);
    EXPECT_EQ(result, -1);
}

TEST_F(PbReading, NestingIsLimited) {
    // Builds a node with value = 1 and wraps it in field 2 depth times, from the inside out,
    // because each length depends on the finished inner bytes.
    auto nested = [](int depth) {
        std::string out = "\x08\x01";
        for (int i = 0; i < depth; ++i) {
            std::string head = "\x12";
            std::size_t n = out.size();
            // Writes the length as a varint, low 7 bits first: an inner size of 200 becomes
            // \xc8\x01. A single byte would do only up to 127.
            while (n >= 0x80) {
                head += static_cast<char>((n & 0x7f) | 0x80);
                n >>= 7;
            }
            head += static_cast<char>(n);
            out = head + out;
        }
        return out;
    };
    // Exactly the allowed depth, so every level down to the innermost value must be reachable.
    const std::string ok = nested(kPbMaxDepth);
    PbReadMessage* m = pb_rmessage_new(env, "test.Node", slice_of(ok));
    ASSERT_NE(m, nullptr);
    PbReadMessage* at = m;
    for (int i = 0; i < kPbMaxDepth; ++i) {
        ASSERT_EQ(pb_rmessage_size(at, "next"), 1) << "level " << i;
        at = pb_rmessage_message(at, "next", 0);
    }
    EXPECT_EQ(pb_rmessage_integer(at, "value", 0, nullptr), 1u);
    pb_rmessage_delete(m);

    const std::string deep = nested(5000);
    m = pb_rmessage_new(env, "test.Node", slice_of(deep));
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(env->last_error, "rmessage decode data error");
    at = m;
    // The first kPbMaxDepth levels of the deeper input stay readable; only the level after them is
    // left out, and the error is recorded on the environment.
    for (int i = 0; i < kPbMaxDepth; ++i) at = pb_rmessage_message(at, "next", 0);
    EXPECT_EQ(pb_rmessage_size(at, "next"), 0) << "past the limit a sub-message does not decode";
    pb_rmessage_delete(m);
}
