// Hostile input: truncated, mutated and random buffers through every decoding entry point.
// Run under the sanitizer build, a failure here is a memory or undefined-behaviour error.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "extensions/protobuf/pb_pattern.h"
#include "extensions/protobuf/pb_rmessage.h"
#include "fixtures.h"

namespace {

void ignore(void*, int, const char*, const PbValue*, int32_t, const char*) {}

const char* const kQueryKeys[] = {"d",  "f",   "i64",  "u64",   "i32",   "f64",   "f32",     "b",
                                  "s",  "inner", "by", "u32",   "color", "sf32",  "sf64",    "s32",
                                  "s64", "p_i32", "p_s64", "p_d", "p_f32", "p_color", "r_s", "r_inner",
                                  "r_i32", "r_by", "r_color", "next", "children", "value"};

// Every query on every field, including sub-messages, at a few indices.
void query_all(PbReadMessage* m, int depth) {
    if (!m || depth > 3) return;
    for (const char* key : kQueryKeys) {
        const int size = pb_rmessage_size(m, key);
        for (int i = -1; i <= size; ++i) {
            uint32_t high;
            int length;
            pb_rmessage_integer(m, key, i, &high);
            pb_rmessage_real(m, key, i);
            const char* s = pb_rmessage_string(m, key, i, &length);
            ASSERT_NE(s, nullptr);
            if (length > 0) {
                volatile char touch = s[length - 1];
                (void)touch;
            }
            query_all(pb_rmessage_message(m, key, i), depth + 1);
        }
    }
}

void feed(PbEnv* env, const PbPattern* pattern, const std::string& bytes) {
    const PbSlice slice = slice_of(bytes);
    for (const char* type : {"test.AllTypes", "test.Node", "test.Defaults"}) {
        pb_decode(env, type, slice, ignore, nullptr);
        PbReadMessage* m = pb_rmessage_new(env, type, slice);
        query_all(m, 0);
        pb_rmessage_delete(m);
    }
    struct {
        alignas(8) char bytes[1024];
    } record = {};
    if (pb_pattern_unpack(pattern, slice, record.bytes) == 0) {
        char out[256];
        PbSlice output{out, sizeof(out)};
        pb_pattern_pack(pattern, record.bytes, &output);
        pb_pattern_release_arrays(pattern, record.bytes);
    }
    PbEnv* scratch = pb_env_new();
    pb_env_register(scratch, slice);
    pb_env_delete(scratch);
}

}  // namespace

TEST(PbFuzz, TruncatedMutatedAndRandomBuffersFailCleanly) {
    PbEnv* env = env_with({"all_types.pb"});
    PbPattern* pattern = pb_pattern_new(
        env, "test.AllTypes", "@d %F f %f i64 %D i32 %d b %b s %s inner %s by %s color %d s64 %D p_i32 %a r_s %a r_inner %a");
    ASSERT_NE(pattern, nullptr) << env->last_error;

    std::vector<std::string> seeds = {fixture("all_types.bin"), fixture("proto3.bin"), fixture("all_types.pb"),
                                      fixture("dependent.pb") + fixture("base.pb")};
    std::mt19937 rng(20240601);
    for (const std::string& seed : seeds) {
        for (std::size_t n = 0; n <= seed.size(); ++n) feed(env, pattern, seed.substr(0, n));
        for (int round = 0; round < 300; ++round) {
            std::string mutated = seed;
            const int edits = 1 + static_cast<int>(rng() % 4);
            for (int e = 0; e < edits && !mutated.empty(); ++e) {
                const std::size_t at = rng() % mutated.size();
                switch (rng() % 3) {
                    case 0: mutated[at] = static_cast<char>(rng()); break;
                    case 1: mutated[at] = static_cast<char>(mutated[at] ^ (1 << (rng() % 8))); break;
                    default: mutated.erase(at, 1 + rng() % 3); break;
                }
            }
            feed(env, pattern, mutated);
        }
    }
    for (int round = 0; round < 2000; ++round) {
        std::string random(rng() % 64, '\0');
        for (char& c : random) c = static_cast<char>(rng());
        feed(env, pattern, random);
    }
    // Hand-made hostile shapes: huge lengths, 5-byte keys, bad wire types, odd packed sizes,
    // deep self-recursion.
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
    std::string recursive;
    for (int i = 0; i < 3000; ++i) recursive = std::string("\x12", 1) + static_cast<char>(recursive.size() < 128 ? recursive.size() : 0) + recursive;
    for (const std::string& bytes : corpus) feed(env, pattern, bytes);
    feed(env, pattern, recursive);
    pb_pattern_delete(pattern);
    pb_env_delete(env);
}
