/*
 * Checks the protobuf wire primitives at three levels: varints, the zigzag mapping, and the
 * cutting of a message into atoms. Encoders write into a 16-byte buffer and the decoders read it
 * back, so lengths and values are checked against each other as well as against fixed vectors. The
 * atom tests open a list over a byte buffer, read keys, integers and ranges from it, and close it
 * each time, even when the input was refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/protobuf/pb_wire.h"

namespace {

using Bytes = std::vector<uint8_t>;

}  // namespace

TEST(PbVarint, DecodeVectors) {
    // Each byte carries seven bits, lowest group first, and its top bit says that another byte
    // follows: 0xac 0x02 gives 0x2c + (2 << 7) = 44 + 256 = 300.
    const struct {
        Bytes bytes;
        uint64_t value;
        int used;
    } cases[] = {
        {{0x00}, 0, 1},
        {{0x7f}, 127, 1},
        {{0xac, 0x02}, 300, 2},
        {{0xff, 0xff, 0xff, 0xff, 0x0f}, 0xffffffffu, 5},
        {{0x80, 0x80, 0x80, 0x80, 0x10}, 1ull << 32, 5},
        {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}, ~0ull, 10},
        // Ten bytes that all continue read as 0 after ten bytes, on purpose.
        {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}, 0, 10},
    };
    for (const auto& c : cases) {
        // The unbounded decoder is given no length, so it reads from a zero-padded copy. The
        // bounded one gets the exact bytes and must stop at their end.
        Bytes padded = c.bytes;
        padded.resize(16, 0);
        PbValue v;
        EXPECT_EQ(pb_varint_decode(padded.data(), &v), c.used);
        EXPECT_EQ(v.integer, c.value);
        EXPECT_EQ(pb_varint_decode_bounded(c.bytes.data(), c.bytes.size(), &v), c.used);
    }
    PbValue v;
    // Both bytes announce a successor, so the input runs out and the result is 0 bytes used.
    const Bytes truncated = {0x80, 0x80};
    EXPECT_EQ(pb_varint_decode_bounded(truncated.data(), truncated.size(), &v), 0);
}

TEST(PbVarint, EncodeRoundTrips) {
    for (uint64_t value : {0ull, 1ull, 127ull, 128ull, 300ull, 0xffffffffull, 1ull << 32, 1ull << 63, ~0ull}) {
        uint8_t out[16] = {};
        // The 64-bit value is passed as two words, low word first.
        const int n = pb_varint_encode64(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32), out);
        EXPECT_EQ(n, pb_varint_size64(value));
        PbValue v;
        EXPECT_EQ(pb_varint_decode(out, &v), n);
        EXPECT_EQ(v.integer, value);
    }
    uint8_t out[16];
    EXPECT_EQ(pb_varint_encode32(0xffffffffu, out), 5);
    EXPECT_EQ(pb_varint_encode64(0xffffffffu, 0xffffffffu, out), 10);
}

TEST(PbZigzag, Vectors) {
    // Zigzag maps n >= 0 to 2n and n < 0 to -2n - 1, so -2 becomes 3 and INT64_MAX becomes 2^64 -
    // 2, which is ~1.
    const struct { int64_t n; uint64_t z; } cases64[] = {
        {0, 0}, {-1, 1}, {1, 2}, {-2, 3}, {INT64_MAX, ~1ull}, {INT64_MIN, ~0ull}};
    for (const auto& c : cases64) {
        uint8_t out[16];
        const int n = pb_zigzag_encode64(c.n, out);
        PbValue v;
        EXPECT_EQ(pb_varint_decode(out, &v), n);
        EXPECT_EQ(v.integer, c.z);
        // Decodes in place: v goes in as the zigzag form and comes out as the signed value.
        pb_zigzag_decode64(&v);
        EXPECT_EQ(static_cast<int64_t>(v.integer), c.n);
    }
    // The 32-bit decoder also sign-extends into the high word: 1 decodes to -1, so both words are
    // all ones, while 0xfffffffe decodes to INT32_MAX with a high word of 0.
    const struct { uint32_t z; uint32_t low, high; } cases32[] = {
        {1, 0xffffffffu, 0xffffffffu}, {2, 1, 0}, {0, 0, 0}, {0xfffffffeu, 0x7fffffffu, 0}, {0xffffffffu, 0x80000000u, 0xffffffffu}};
    for (const auto& c : cases32) {
        PbValue v;
        v.integer = c.z;
        pb_zigzag_decode32(&v);
        EXPECT_EQ(pb_low(v), c.low);
        EXPECT_EQ(pb_high(v), c.high);
    }
    uint8_t out[16];
    EXPECT_EQ(pb_zigzag_encode32(-1, out), 1);
    EXPECT_EQ(out[0], 1);
}

TEST(PbAtoms, CuttingAcceptsAndRejects) {
    // The result is the atom count on success. A refusal at the first atom gives 0, and one after
    // a good atom gives -1.
    const struct {
        const char* what;
        Bytes bytes;
        int result;
    } cases[] = {
        {"varint, fixed64, length, fixed32", {0x08, 0x96, 0x01, 0x11, 1, 2, 3, 4, 5, 6, 7, 8, 0x1a, 0x02, 'h', 'i', 0x25, 1, 2, 3, 4}, 4},
        {"payload past the end", {0x0a, 0x05, 'a', 'b', 'c'}, 0},
        {"second atom truncated varint", {0x08, 0x01, 0x10, 0x80}, -1},
        {"key of 2^32", {0x80, 0x80, 0x80, 0x80, 0x10, 0x00}, 0},
        {"5-byte key under 2^32", {0xf8, 0xff, 0xff, 0xff, 0x0f, 0x00}, 1},
        {"group start", {0x0b}, 0},
        {"group end", {0x08, 0x00, 0x0c}, -1},
        {"wire type 6", {0x0e, 0x00}, 0},
        {"wire type 7", {0x0f, 0x00}, 0},
        {"short fixed64", {0x09, 1, 2, 3}, 0},
        {"short fixed32", {0x0d, 1, 2, 3}, 0},
        {"length with high word", {0x0a, 0x80, 0x80, 0x80, 0x80, 0x10}, 0},
        {"empty payload", {0x0a, 0x00}, 1},
    };
    for (const auto& c : cases) {
        PbAtomList list;
        EXPECT_EQ(pb_atoms_open(&list, c.bytes.data(), c.bytes.size()), c.result) << c.what;
        pb_atoms_close(&list);
    }
    PbAtomList list;
    EXPECT_EQ(pb_atoms_open(&list, nullptr, 0), 0);
    pb_atoms_close(&list);
}

TEST(PbAtoms, ValuesAndOffsets) {
    // The string's key is at offset 12 and its length at 13, so the payload is the half-open range
    // 14 to 16. The varint 0x96 0x01 is 22 + 128 = 150, and fixed-width values are little-endian.
    const Bytes bytes = {0x08, 0x96, 0x01, 0x11, 1, 0, 0, 0, 2, 0, 0, 0, 0x1a, 0x02, 'h', 'i', 0x25, 4, 3, 2, 1};
    PbAtomList list;
    ASSERT_EQ(pb_atoms_open(&list, bytes.data(), bytes.size()), 4);
    EXPECT_EQ(list.atoms[0].key, 0x08u);
    EXPECT_EQ(list.atoms[0].integer, 150u);
    EXPECT_EQ(list.atoms[1].integer, pb_make64(1, 2));
    EXPECT_EQ(list.atoms[2].range.begin, 14u);
    EXPECT_EQ(list.atoms[2].range.end, 16u);
    EXPECT_EQ(list.atoms[3].integer, 0x01020304u);
    pb_atoms_close(&list);
}

TEST(PbAtoms, ManyAtomsMoveToAllocatedStorage) {
    // 20 atoms still fit in inline_room; 21 is the first count that needs other storage.
    for (int n : {20, 21, 64, 65, 1000}) {
        Bytes bytes;
        for (int i = 0; i < n; ++i) {
            bytes.push_back(0x08);
            // The mask keeps each value in one byte, so an atom takes exactly two bytes.
            bytes.push_back(static_cast<uint8_t>(i & 0x7f));
        }
        PbAtomList list;
        ASSERT_EQ(pb_atoms_open(&list, bytes.data(), bytes.size()), n);
        EXPECT_EQ(list.atoms == list.inline_room, n <= 20);
        EXPECT_EQ(list.atoms[n - 1].integer, static_cast<uint64_t>((n - 1) & 0x7f));
        pb_atoms_close(&list);
    }
}
