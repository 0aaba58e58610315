// Hostile input: truncated, mutated and random buffers through every decoding entry point.
// Run under the sanitizer build, a failure here is a memory or undefined-behaviour error.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fixtures.h"
#include "fuzz_feed.h"

namespace {

void feed(const FuzzTarget& target, const std::string& bytes) {
    fuzz_feed(target, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

TEST(PbFuzz, TruncatedMutatedAndRandomBuffersFailCleanly) {
    const FuzzTarget target = fuzz_target_new();
    std::vector<std::string> seeds = {fixture("all_types.bin"), fixture("proto3.bin"), fixture("all_types.pb"),
                                      fixture("dependent.pb") + fixture("base.pb")};
    // The fixed seed repeats the same mutations on each run, so a failing buffer can be
    // reproduced.
    std::mt19937 rng(20240601);
    for (const std::string& seed : seeds) {
        // The bound is inclusive: each seed is cut at every length from nothing up to the whole
        // buffer.
        for (std::size_t n = 0; n <= seed.size(); ++n) feed(target, seed.substr(0, n));
        for (int round = 0; round < 300; ++round) {
            std::string mutated = seed;
            const int edits = 1 + static_cast<int>(rng() % 4);
            // An erase may empty the buffer, and the modulo below would then divide by zero, so
            // the edits stop there.
            for (int e = 0; e < edits && !mutated.empty(); ++e) {
                const std::size_t at = rng() % mutated.size();
                switch (rng() % 3) {
                    case 0: mutated[at] = static_cast<char>(rng()); break;
                    case 1: mutated[at] = static_cast<char>(mutated[at] ^ (1 << (rng() % 8))); break;
                    default: mutated.erase(at, 1 + rng() % 3); break;
                }
            }
            feed(target, mutated);
        }
    }
    for (int round = 0; round < 2000; ++round) {
        std::string random(rng() % 64, '\0');
        for (char& c : random) c = static_cast<char>(rng());
        feed(target, random);
    }
    // Hand-made hostile shapes: huge lengths, 5-byte keys, bad wire types, a packed fixed32 of
    // 6 bytes, an 11-byte varint, deep self-recursion.
    const std::vector<std::string> corpus = {
        std::string("\x0a\xff\xff\xff\xff\x07", 6),
        std::string("\x0a\xff\xff\xff\xff\x0f", 6),
        std::string("\xff\xff\xff\xff\x1f\x01", 6),
        std::string("\x0b\x0c", 2),
        std::string("\x0e\x01", 2),
        std::string("\x0f\x01", 2),
        std::string("\xba\x01\x06\x01\x02\x03\x04\x05\x06", 9),
        std::string("\x08\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 12),
        std::string(20000, '\x12') + std::string(1, '\0'),
    };
    // In the first two entries field 1 claims a length of 0x7fffffff and then 0xffffffff with no
    // byte following, so a length held in a signed 32-bit number would turn the second into -1.
    for (const std::string& bytes : corpus) feed(target, bytes);
    std::string recursive;
    for (int i = 0; i < 3000; ++i) {
        // Each pass wraps the buffer in a field 2 with a one-byte length. That length is right for
        // the first 64 passes, which grow the buffer by two bytes each to 128; from then on it is
        // 0, so the outer passes only put a run of empty fields in front of the nested part.
        recursive = std::string("\x12", 1) + static_cast<char>(recursive.size() < 128 ? recursive.size() : 0) + recursive;
    }
    feed(target, recursive);
    fuzz_target_delete(target);
}
