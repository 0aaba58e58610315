/*
 * Checks patterns, which tie a format string of field names and slot types to a plain C struct so
 * that the struct can be packed to wire bytes and filled back from them. Each test compiles a
 * pattern against the shared schema environment, runs it on a local record and compares exact
 * bytes or slot values. Compile and unpack errors are read from the environment's last_error,
 * while packing is judged by its result code. Array slots own storage that has to be released
 * through the pattern, hence before the pattern itself is deleted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "extensions/protobuf/pb_pattern.h"
#include "extensions/protobuf/pb_rmessage.h"
#include "fixtures.h"

namespace {

class PbPatterns : public ::testing::Test {
protected:
    void SetUp() override { env = env_with({"all_types.pb"}); }
    void TearDown() override { pb_env_delete(env); }

    // Packs into a buffer of the given capacity, whose slice length comes back as the number of
    // bytes written. A negative result is returned as text such as "<-1>", so one string
    // comparison covers both the bytes and the error codes.
    std::string pack(const PbPattern* p, const void* record, int capacity = 4096) {
        std::vector<char> out(static_cast<std::size_t>(capacity));
        PbSlice slice{out.data(), capacity};
        const int r = pb_pattern_pack(p, record, &slice);
        if (r < 0) return "<" + std::to_string(r) + ">";
        return std::string(out.data(), static_cast<std::size_t>(slice.length));
    }

    PbEnv* env = nullptr;
};

// The struct that "@i32 %d s %s" has to reproduce. Where pointers take 8 bytes, b starts at offset
// 8 and not at 4, so a layout that merely summed the slot sizes would be caught.
struct IntString {
    int32_t a;
    PbSlice b;
};

}  // namespace

TEST_F(PbPatterns, AtSignLayoutAndEmptyFormats) {
    PbPattern* p = pb_pattern_new(env, "test.AllTypes", "@i32 %d s %s");
    ASSERT_NE(p, nullptr) << env->last_error;
    ASSERT_EQ(p->count, 2);
    EXPECT_EQ(p->entries[0].offset, 0u);
    EXPECT_EQ(p->entries[1].offset, offsetof(IntString, b)) << "slots keep this build's alignment";
    EXPECT_EQ(p->record_size, sizeof(IntString));
    pb_pattern_delete(p);

    // Formats that end in separators or right after a name compile to no entries, on purpose.
    for (const char* format : {"@i32 %d s %s ", "@i32 %d s", "i32 %d\n", ""}) {
        // None of these formats is an error: the result is a valid pattern with a count of 0,
        // which still has to be deleted.
        p = pb_pattern_new(env, "test.AllTypes", format);
        ASSERT_NE(p, nullptr) << format;
        EXPECT_EQ(p->count, 0) << format;
        pb_pattern_delete(p);
    }
}

TEST_F(PbPatterns, CompileErrors) {
    const struct {
        const char* type;
        const char* format;
        const char* error;
    } cases[] = {
        {"test.Nope", "@i32 %d", "Pattern new can't find proto"},
        {"test.AllTypes", "@zzz %d", "Pattern @new query none exist field"},
        {"test.AllTypes", "@i32 %x", "Pattern @new use an invalid ctype"},
        {"test.AllTypes", "@i32 d", "Pattern @new use an invalid ctype"},
        {"test.AllTypes", "@r_i32 %d", "Pattern @new ctype check error"},
        {"test.AllTypes", "@s %d", "Pattern @new ctype check error"},
        {"test.AllTypes", "@d %d", "Pattern @new ctype check error"},
        {"test.AllTypes", "@color %b", "Pattern @new ctype check error"},
        {"test.AllTypes", "@p_i32 %s", "Pattern @new ctype check error"},
        {"test.AllTypes", "zzz %d", "Pattern new missing offset"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pb_pattern_new(env, c.type, c.format), nullptr) << c.format;
        EXPECT_STREQ(env->last_error, c.error) << c.format;
    }
    // Without the at sign the offsets come from the caller. The same format failed above for want
    // of an offset; with one supplied, compiling gets as far as looking up the field name.
    const std::size_t offsets[] = {0};
    EXPECT_EQ(pb_pattern_new(env, "test.AllTypes", "zzz %d", offsets, 1), nullptr);
    EXPECT_STREQ(env->last_error, "Pattern new query none exist field");
    PbPattern* p = pb_pattern_new(env, "test.AllTypes", "i32 %d", offsets, 1);
    ASSERT_NE(p, nullptr);
    pb_pattern_delete(p);
}

TEST_F(PbPatterns, PackWritesValuesInFieldOrder) {
    struct Record {
        int32_t s32;
        int32_t i32;
        int64_t i64;
        double d;
        float f;
        uint8_t b;
        int16_t u32;
        PbSlice s;
        PbArray r_i32;
        PbArray p_i32;
    } r;
    std::memset(&r, 0, sizeof(r));
    // The names are deliberately out of order: the packed output follows the field numbers, so d
    // (field 1) comes first and r_i32 (field 32) last, wherever they stand in the format or the
    // struct.
    PbPattern* p = pb_pattern_new(env, "test.AllTypes", "@s32 %d i32 %d i64 %D d %F f %f b %b u32 %h s %s r_i32 %a p_i32 %a");
    ASSERT_NE(p, nullptr) << env->last_error;
    EXPECT_EQ(p->entries[p->count - 1].slot_type, kPbSlotArray);
    r.s32 = -1;
    r.i32 = -1;
    r.i64 = 300;
    r.d = 0.5;
    r.f = 2.0f;
    r.b = 1;
    r.u32 = -1;
    r.s = PbSlice{"hi", 2};
    pb_array_init(&r.r_i32);
    pb_array_init(&r.p_i32);
    pb_array_push_integer(&r.r_i32, 1, 0);
    pb_array_push_integer(&r.r_i32, 2, 0);
    pb_array_push_integer(&r.p_i32, 1, 0);
    pb_array_push_integer(&r.p_i32, 300, 0);
    // Pieces that hold zero bytes need an explicit length, as a plain literal would end at the
    // first zero. Keys are the field number times 8 plus the wire type: 0x15 is field 2 with wire
    // type 5, and \xa2\x01 is 162, field 20 with wire type 2. The value 300 is \xac\x02, its low 7
    // bits coming first with the continuation bit set.
    const std::string expected = std::string("\x09\0\0\0\0\0\0\xe0\x3f", 9) +  // d = 0.5
                                 std::string("\x15\0\0\0\x40", 5) +             // f = 2
                                 "\x18\xac\x02" +                              // i64 = 300
                                 "\x28\xff\xff\xff\xff\x0f" +                  // i32 = -1: 5 bytes of its 32 bits
                                 "\x40\x01" +                                  // b
                                 "\x4a\x02hi" +                                // s
                                 "\x68\xff\xff\x03" +                          // u32: the low 16 bits
                                 "\x88\x01\x01" +                              // s32 = -1 zigzag
                                 "\xa2\x01\x03\x01\xac\x02" +                  // p_i32 packed, 3 bytes
                                 "\x80\x02\x01\x80\x02\x02";                   // r_i32 one field each
    EXPECT_EQ(pack(p, &r), expected);
    // Field d alone takes 9 bytes, so 6 cannot hold even the first field.
    EXPECT_EQ(pack(p, &r, 6), "<-1>") << "too small an output";

    // Unpacking reverses it.
    Record back;
    // The array slots of this record are not set up with pb_array_init as those of r were;
    // unpacking starts from zeroed memory.
    std::memset(&back, 0, sizeof(back));
    ASSERT_EQ(pb_pattern_unpack(p, slice_of(expected), &back), 0);
    EXPECT_EQ(back.s32, -1);
    EXPECT_EQ(back.i32, -1);
    EXPECT_EQ(back.i64, 300);
    EXPECT_EQ(back.d, 0.5);
    EXPECT_EQ(back.f, 2.0f);
    EXPECT_EQ(back.b, 1);
    EXPECT_EQ(back.u32, -1);
    EXPECT_EQ(std::string(back.s.data, 2), "hi");
    ASSERT_EQ(back.r_i32.count, 2);
    ASSERT_EQ(back.p_i32.count, 2);
    EXPECT_EQ(pb_low(back.p_i32.storage[1]), 300u);
    // Both records hold array storage of their own, and the pattern is what tells where the array
    // slots are, so both are released before it is deleted.
    pb_pattern_release_arrays(p, &back);
    pb_pattern_release_arrays(p, &r);
    pb_pattern_delete(p);
}

TEST_F(PbPatterns, OptionalDefaultsAreElidedAndRestored) {
    struct Record {
        int32_t a;
        PbSlice name;
        int32_t c;
        double x;
        PbSlice inner;
        int32_t req;
    } r;
    PbPattern* p = pb_pattern_new(env, "test.Defaults", "@a %d name %s c %d x %F inner %s req %d");
    ASSERT_NE(p, nullptr) << env->last_error;
    std::memset(&r, 0, sizeof(r));
    // No field is present in an empty input, so each slot checked below gets its schema default,
    // or 0 for req, which has none.
    ASSERT_EQ(pb_pattern_unpack(p, PbSlice{"", 0}, &r), 0);
    EXPECT_EQ(r.a, -5);
    EXPECT_EQ(std::string(r.name.data, static_cast<std::size_t>(r.name.length)), "hello");
    EXPECT_EQ(r.c, 5);
    EXPECT_EQ(r.x, 1.5);
    EXPECT_EQ(r.req, 0);
    // Only two fields remain: \x62\x00 is field 12 with length 0, for inner, and \x68\x00 is field
    // 13 with value 0, for req.
    r.inner = PbSlice{nullptr, 0};
    // Defaults are elided; the required field and the message slice are written.
    EXPECT_EQ(pack(p, &r), std::string("\x62\x00\x68\x00", 4));
    // A length of 0 with a data pointer stands for zero-terminated text, so this is compared as
    // "hello" and not as an empty string.
    r.name = PbSlice{"hello", 0};
    EXPECT_EQ(pack(p, &r), std::string("\x62\x00\x68\x00", 4)) << "a zero-terminated text equal to the default";
    r.inner = PbSlice{nullptr, 3};
    EXPECT_EQ(pack(p, &r), "<-2>") << "a slice without bytes cannot be encoded";
    r.inner = PbSlice{"abc", -3};
    EXPECT_EQ(pack(p, &r), "<-2>");
    pb_pattern_delete(p);
}

TEST_F(PbPatterns, UnpackConversionsAndErrors) {
    struct Record {
        int16_t i32;
        int64_t s64;
        uint8_t b;
        int8_t u32;
        PbSlice s;
    } r;
    PbPattern* p = pb_pattern_new(env, "test.AllTypes", "@i32 %h s64 %D b %b u32 %c s %s");
    ASSERT_NE(p, nullptr) << env->last_error;
    std::memset(&r, 0, sizeof(r));
    // i32 = 0x12345, s64 = zigzag(-3), b = 2, u32 = 0x1ff, an undeclared field, s = "q"
    const std::string bytes("\x28\xc5\xc6\x04\x90\x01\x05\x40\x02\x68\xff\x03\xf8\x01\x09\x4a\x01q", 18);
    // The varint \xc5\xc6\x04 is 0x45 + (0x46 << 7) + (4 << 14) = 0x12345, of which a 16-bit slot
    // keeps 0x2345. A %c slot likewise keeps 0xff of 0x1ff, whereas %b turns any nonzero value,
    // here 2, into 1. Field 31 is skipped and s after it is still read.
    ASSERT_EQ(pb_pattern_unpack(p, slice_of(bytes), &r), 0);
    EXPECT_EQ(static_cast<uint16_t>(r.i32), 0x2345);
    EXPECT_EQ(r.s64, -3);
    EXPECT_EQ(r.b, 1);
    EXPECT_EQ(static_cast<uint8_t>(r.u32), 0xff);
    EXPECT_EQ(std::string(r.s.data, 1), "q");

    // An empty string packs back (as the default, elided), reading nothing past the input.
    const std::string empty("\x28\x01\x4a\x00", 4);
    // The heap block is exactly 4 bytes long, so a read past the empty string at its end would
    // show up under a sanitizer.
    std::vector<char> input(empty.begin(), empty.end());
    ASSERT_EQ(pb_pattern_unpack(p, PbSlice{input.data(), 4}, &r), 0);
    EXPECT_EQ(r.s.length, 0);
    EXPECT_EQ(pack(p, &r).find('\x4a'), std::string::npos);

    // Key 0x48 is the string field 9 sent as a varint, a mismatch in one field. The next input
    // declares 5 bytes and supplies none, so the buffer cannot be split into fields at all, which
    // has its own code.
    EXPECT_EQ(pb_pattern_unpack(p, PbSlice{"\x48\x01", 2}, &r), -1);
    EXPECT_STREQ(env->last_error, "Pattern unpack field error");
    EXPECT_EQ(pb_pattern_unpack(p, PbSlice{"\x28\x01\x4a\x05", 4}, &r), -2);
    EXPECT_STREQ(env->last_error, "Pattern unpack open context error");
    pb_pattern_delete(p);
}

TEST_F(PbPatterns, PackedVarintsMoveWhenTheirLengthGrows) {
    struct Record {
        PbArray p_s64;
    } r;
    PbPattern* p = pb_pattern_new(env, "test.AllTypes", "@p_s64 %a");
    ASSERT_NE(p, nullptr);
    pb_array_init(&r.p_s64);
    // 20 values of 10 bytes each: provisional length 20 (1 byte), true length 200 (2 bytes).
    for (int i = 0; i < 20; ++i) pb_array_push_integer(&r.p_s64, 0xffffffffu, 0x7fffffffu);
    const std::string out = pack(p, &r);
    // Two bytes of key for field 21 and two of length, \xc8\x01 = 200, come before the payload.
    ASSERT_EQ(out.size(), 4u + 200u);
    EXPECT_EQ(out.substr(0, 4), "\xaa\x01\xc8\x01");
    PbReadMessage* m = pb_rmessage_new(env, "test.AllTypes", slice_of(out));
    ASSERT_EQ(pb_rmessage_size(m, "p_s64"), 20);
    pb_rmessage_delete(m);
    // One byte less than the 204 needed, so the payload itself fits behind a one-byte length but
    // not once it has shifted.
    EXPECT_EQ(pack(p, &r, 203), "<-1>") << "no room for the move";
    pb_pattern_release_arrays(p, &r);
    pb_pattern_delete(p);
}
