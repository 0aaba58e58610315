/*
 * Builds messages through the write API with the all_types.pb schema and compares the finished
 * buffer byte for byte. A message is created from the fixture's environment, takes its fields by
 * name, is completed by pb_wmessage_buffer and then deleted; sub-messages are reached through
 * their root and are not deleted separately. Plain fields come first in the output, followed by
 * packed fields and then sub-messages, which are added at completion. Failed calls leave their
 * text in the environment's last_error, and some outputs are parsed again with the read API.
 */
#include <gtest/gtest.h>

#include <string>

#include "extensions/protobuf/pb_rmessage.h"
#include "extensions/protobuf/pb_wmessage.h"
#include "fixtures.h"

namespace {

class PbWriting : public ::testing::Test {
protected:
    // Tests delete their messages in the body, before TearDown deletes the environment they were
    // created from.
    void SetUp() override { env = env_with({"all_types.pb"}); }
    void TearDown() override { pb_env_delete(env); }

    // Completes the message and copies the result, so the string outlives the message. The
    // explicit length keeps zero bytes. Completion is not repeatable without effect: with packed
    // fields or sub-messages, a second call appends them again.
    static std::string bytes(PbWriteMessage* m) {
        const PbSlice s = pb_wmessage_buffer(m);
        return std::string(s.data, static_cast<std::size_t>(s.length));
    }

    PbEnv* env = nullptr;
};

}  // namespace

TEST_F(PbWriting, ScalarEncodings) {
    // Integers arrive as a low and a high word, and the field type decides what happens to the
    // high one. For i32 a high word of all ones gives the ten-byte sign-extended form, while 0
    // gives five bytes; u32 and f32 drop it. The key is the field number shifted left by three
    // plus the wire type, so from field 16 on it takes two bytes: 0x88 0x01 is 136, field 17 as a
    // varint.
    const struct {
        const char* key;
        uint32_t low, high;
        // Entries with zero bytes need an explicit length, because a plain literal would end at
        // the first one.
        std::string expected;
    } cases[] = {
        {"i32", 0xffffffffu, 0xffffffffu, std::string("\x28\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 11)},
        {"i32", 0xffffffffu, 0, std::string("\x28\xff\xff\xff\xff\x0f", 6)},
        {"i64", 300, 0, "\x18\xac\x02"},
        {"u32", 0xffffffffu, 0xffffffffu, std::string("\x68\xff\xff\xff\xff\x0f", 6)},
        {"f64", 1, 2, std::string("\x31\x01\0\0\0\x02\0\0\0", 9)},
        {"f32", 7, 9, std::string("\x3d\x07\0\0\0", 5)},
        {"sf32", 0xfffffffeu, 0xffffffffu, std::string("\x7d\xfe\xff\xff\xff", 5)},
        {"b", 1, 0, "\x40\x01"},
        {"color", 2, 0, "\x70\x02"},
        {"s32", 0xffffffffu, 0xffffffffu, std::string("\x88\x01\x01", 3)},
        {"s64", 0xfffffffeu, 0xffffffffu, std::string("\x90\x01\x03", 3)},
        {"i32", 0, 0, ""},   // an optional field at its default is not written
        {"d", 5, 0, ""},     // integers into a double field write nothing
    };
    for (const auto& c : cases) {
        PbWriteMessage* m = pb_wmessage_new(env, "test.AllTypes");
        // The return value is 0 even when nothing is written, as in the last two cases, so success
        // does not mean that the buffer grew.
        EXPECT_EQ(pb_wmessage_integer(m, c.key, c.low, c.high), 0);
        EXPECT_EQ(bytes(m), c.expected) << c.key << " " << c.low;
        pb_wmessage_delete(m);
    }
    PbWriteMessage* m = pb_wmessage_new(env, "test.AllTypes");
    EXPECT_EQ(pb_wmessage_real(m, "d", 0.5), 0);
    EXPECT_EQ(pb_wmessage_real(m, "f", -1.5), 0);
    EXPECT_EQ(pb_wmessage_real(m, "d", 0.0), 0);
    // Key 0x09 plus 8 bytes for 0.5 and key 0x15 plus 4 bytes for -1.5 make 14; the 0.0 for d adds
    // nothing.
    EXPECT_EQ(bytes(m), std::string("\x09\0\0\0\0\0\0\xe0\x3f\x15\0\0\xc0\xbf", 14));
    pb_wmessage_delete(m);
}

TEST_F(PbWriting, DefaultsRequiredAndErrors) {
    // The optional fields are all given the defaults declared in their schema, so only req reaches
    // the output, as key 0x68 and value 0.
    PbWriteMessage* m = pb_wmessage_new(env, "test.Defaults");
    pb_wmessage_integer(m, "a", 0xfffffffbu, 0xffffffffu);  // -5, the default
    pb_wmessage_integer(m, "req", 0, 0);                    // required: written at 0
    pb_wmessage_string(m, "name", "hello", 5);
    pb_wmessage_string(m, "c", "BLUE", 4);
    pb_wmessage_string(m, "raw", "", 0);
    pb_wmessage_real(m, "x", 1.5);
    EXPECT_EQ(bytes(m), std::string("\x68\x00", 2));
    pb_wmessage_delete(m);

    m = pb_wmessage_new(env, "test.AllTypes");
    EXPECT_EQ(pb_wmessage_integer(m, "zz", 1, 0), -1);
    // Each failure replaces last_error, so the text is checked straight after its call.
    EXPECT_STREQ(env->last_error, "wmessage_interger query key error");
    EXPECT_EQ(pb_wmessage_real(m, "zz", 1), -1);
    EXPECT_STREQ(env->last_error, "wmessage_real query key error");
    EXPECT_EQ(pb_wmessage_string(m, "zz", "x", 1), -1);
    EXPECT_STREQ(env->last_error, "wmessage_string query key error");
    // Enum fields accept a value's name as text. An unknown name is refused, with a separate
    // message for packed fields.
    EXPECT_EQ(pb_wmessage_string(m, "color", "PINK", 4), -1);
    EXPECT_STREQ(env->last_error, "wmessage_string invalid enum");
    EXPECT_EQ(pb_wmessage_string(m, "p_color", "PINK", 4), -1);
    EXPECT_STREQ(env->last_error, "wmessage_string packed invalid enum");
    EXPECT_EQ(pb_wmessage_message(m, "zz"), nullptr);
    EXPECT_STREQ(env->last_error, "wmessage_message query key error");
    EXPECT_EQ(pb_wmessage_message(m, "i32"), nullptr) << "not a message field";
    EXPECT_EQ(pb_wmessage_string(m, "s", "abc", -2), -1) << "reading past the text";
    EXPECT_EQ(pb_wmessage_new(env, "test.Nope"), nullptr);
    // The message stays usable after errors.
    pb_wmessage_string(m, "s", "ab", -1);
    // The payload length is 3: two letters and the terminator. The literal is split after \x03
    // because the hex escape would otherwise take in the letters a and b. None of the failed calls
    // left bytes behind.
    EXPECT_EQ(bytes(m), std::string("\x4a\x03" "ab\0", 5)) << "length -1 takes the zero byte";
    pb_wmessage_delete(m);
}

TEST_F(PbWriting, PackedFieldsInSlotOrderThenSubMessages) {
    PbWriteMessage* m = pb_wmessage_new(env, "test.AllTypes");
    pb_wmessage_integer(m, "p_i32", 1, 0);
    pb_wmessage_integer(m, "p_i32", 2, 0);
    pb_wmessage_integer(m, "p_i32", 300, 0);
    pb_wmessage_real(m, "p_d", 0.5);
    pb_wmessage_string(m, "p_color", "BLUE", 4);
    // The unpacked i32 field writes ten bytes for these same words. With five here the payload is
    // 1 + 1 + 2 + 5 = 9 bytes, the length byte in packed_i32.
    pb_wmessage_integer(m, "p_i32", 0xffffffffu, 0xffffffffu);  // packed int32: 5 bytes
    PbWriteMessage* inner = pb_wmessage_message(m, "inner");
    // A sub-message that is never filled is still written, as its key and a length of 0.
    PbWriteMessage* empty = pb_wmessage_message(m, "r_inner");
    pb_wmessage_integer(inner, "id", 42, 0);
    // Set after the packed fields and sub-messages, yet expected at the front of the output.
    pb_wmessage_integer(m, "i32", 9, 0);
    ASSERT_NE(empty, nullptr);
    const std::string out = bytes(m);

    // Scalars first, packed entries in the packed map's slot order, then sub-messages.
    std::string packed_i32 = std::string("\xa2\x01\x09\x01\x02\xac\x02\xff\xff\xff\xff\x0f", 12);
    std::string packed_d = std::string("\xb2\x01\x08\0\0\0\0\0\0\xe0\x3f", 11);
    std::string packed_color = std::string("\xc2\x01\x01\x05", 4);
    std::string subs = std::string("\x5a\x02\x08\x2a\xfa\x01\x00", 7);
    ASSERT_EQ(out.substr(0, 2), "\x28\x09");
    ASSERT_EQ(out.size(), 2 + packed_i32.size() + packed_d.size() + packed_color.size() + subs.size());
    EXPECT_EQ(out.substr(out.size() - subs.size()), subs);
    // What lies between the two scalar bytes and the sub-messages. Each packed part is looked up
    // on its own first, then the order is rebuilt from the map.
    const std::string middle = out.substr(2, out.size() - 2 - subs.size());
    for (const std::string& part : {packed_i32, packed_d, packed_color}) {
        EXPECT_NE(middle.find(part), std::string::npos);
    }
    // The order is the packed map's slot order.
    std::string in_slot_order;
    for (uint32_t i = 0; i < m->packed->size; ++i) {
        const char* name = m->packed->slots[i].name;
        // Unused slots have a null name. Only three packed fields were set, so a name that is
        // neither p_i32 nor p_d must be p_color.
        if (!name) continue;
        in_slot_order += std::string(name) == "p_i32" ? packed_i32 : std::string(name) == "p_d" ? packed_d : packed_color;
    }
    EXPECT_EQ(middle, in_slot_order);

    PbReadMessage* r = pb_rmessage_new(env, "test.AllTypes", PbSlice{out.data(), static_cast<int32_t>(out.size())});
    ASSERT_EQ(pb_rmessage_size(r, "p_i32"), 4);
    EXPECT_EQ(static_cast<int32_t>(pb_rmessage_integer(r, "p_i32", 3, nullptr)), -1);
    EXPECT_EQ(pb_rmessage_integer(pb_rmessage_message(r, "inner", 0), "id", 0, nullptr), 42u);
    EXPECT_EQ(pb_rmessage_size(r, "r_inner"), 1);
    pb_rmessage_delete(r);

    // A second completion appends once more, on purpose.
    const std::string twice = bytes(m);
    // The two scalar bytes are not repeated, so they are absent from the sum.
    EXPECT_EQ(twice.size(), out.size() + packed_i32.size() + packed_d.size() + packed_color.size() + subs.size());
    pb_wmessage_delete(m);
}

// The length in front of a packed payload is itself a varint, so its size can differ between the
// provisional and the true length, and the payload then has to shift. The provisional length
// counts one byte per bool and two per int32 or sint64.
TEST_F(PbWriting, PackedLengthsAreFixedInPlace) {
    {
        // 200 bools: provisional length 200, true length 200; nothing moves.
        PbWriteMessage* m = pb_wmessage_new(env, "test.AllTypes");
        for (int i = 0; i < 200; ++i) pb_wmessage_integer(m, "p_b", i & 1, 0);
        const std::string out = bytes(m);
        ASSERT_EQ(out.size(), 4u + 200u);
        // 0xc8 0x01 is 72 + 128 = 200, which with the two-byte key makes the four header bytes.
        EXPECT_EQ(out.substr(0, 4), "\xca\x01\xc8\x01");
        pb_wmessage_delete(m);
    }
    {
        // 100 small int32 values: provisional 200 (2 bytes), true 100 (1 byte): the payload moves back.
        PbWriteMessage* m = pb_wmessage_new(env, "test.AllTypes");
        for (int i = 0; i < 100; ++i) pb_wmessage_integer(m, "p_i32", 7, 0);
        const std::string out = bytes(m);
        ASSERT_EQ(out.size(), 3u + 100u);
        // 0x64 is 100 in one byte; the 0x07 right behind it shows that the payload closed the gap.
        EXPECT_EQ(out.substr(0, 4), "\xa2\x01\x64\x07");
        pb_wmessage_delete(m);
    }
    {
        // 10 negative sint64 of 10 bytes: provisional 20 (1 byte), true 100 (1 byte); 13 of them: 130 (2 bytes).
        PbWriteMessage* m = pb_wmessage_new(env, "test.AllTypes");
        // These words form INT64_MAX, whose zigzag form 2^64 - 2 takes ten bytes. The provisional
        // length of 13 * 2 = 26 needs one byte and the true 130 needs two, so the payload moves
        // forward by one.
        for (int i = 0; i < 13; ++i) pb_wmessage_integer(m, "p_s64", 0xffffffffu, 0x7fffffffu);
        const std::string out = bytes(m);
        ASSERT_EQ(out.size(), 4u + 130u);
        PbReadMessage* r = pb_rmessage_new(env, "test.AllTypes", PbSlice{out.data(), static_cast<int32_t>(out.size())});
        EXPECT_EQ(pb_rmessage_size(r, "p_s64"), 13);
        pb_rmessage_delete(r);
        pb_wmessage_delete(m);
    }
}

TEST_F(PbWriting, DeepSubMessageChainsComplete) {
    PbWriteMessage* m = pb_wmessage_new(env, "test.Node");
    PbWriteMessage* at = m;
    for (int i = 0; i < 5000; ++i) at = pb_wmessage_message(at, "next");
    pb_wmessage_integer(at, "value", 1, 0);
    const PbSlice s = pb_wmessage_buffer(m);
    // Each of the 5000 levels adds at least a key and a length byte, which makes 10000, and the
    // innermost value adds more.
    EXPECT_GT(s.length, 10000);
    pb_wmessage_delete(m);
}

TEST_F(PbWriting, LargeStringsGrowTheBuffer) {
    const std::string big(100000, 'q');
    PbWriteMessage* m = pb_wmessage_new(env, "test.AllTypes");
    pb_wmessage_string(m, "s", big.data(), static_cast<int>(big.size()));
    pb_wmessage_string(m, "by", big.data(), 10);
    const std::string out = bytes(m);
    // One key byte, three length bytes because 100000 needs 17 bits, and the text; then key,
    // length and ten bytes for the second field.
    ASSERT_EQ(out.size(), 1u + 3u + big.size() + 2u + 10u);
    EXPECT_EQ(out.substr(4, big.size()), big);
    pb_wmessage_delete(m);
}
