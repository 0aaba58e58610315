/*
 * Drives one byte string through the decoders in turn, using a schema environment and a compiled
 * pattern that are set up once and shared between inputs. Decode errors are expected and ignored;
 * only a crash, a sanitizer report or the exception from a null string counts as a finding.
 */
#include "fuzz_feed.h"

#include <stdexcept>

#include "extensions/protobuf/pb_rmessage.h"
#include "extensions/protobuf/pb_wire.h"
#include "fixtures.h"

namespace {

// The callback has nothing to do, because walking the input is the point.
void ignore(void*, int, const char*, const PbValue*, int32_t, const char*) {}

const char* const kQueryKeys[] = {"d",  "f",   "i64",  "u64",   "i32",   "f64",   "f32",     "b",
                                  "s",  "inner", "by", "u32",   "color", "sf32",  "sf64",    "s32",
                                  "s64", "p_i32", "p_s64", "p_d", "p_f32", "p_color", "r_s", "r_inner",
                                  "r_i32", "r_by", "r_color", "next", "children", "value", "label", "id"};

// Writing to a volatile keeps the compiler from removing the read of a string's last byte, which
// would expose a wrong length.
volatile char g_touch;

// Every query on every field, sub-messages included, at indices around the stored ones.
void query_all(PbReadMessage* m, int depth) {
    // Null ends the walk for fields without a sub-message, and the depth limit bounds recursive
    // types.
    if (!m || depth > 3) return;
    for (const char* key : kQueryKeys) {
        const int size = pb_rmessage_size(m, key);
        // Both ends go one step out of range: a size of 2 queries -1, 0, 1 and 2. Large fields
        // stop at index 7.
        for (int i = -1; i <= size && i < 8; ++i) {
            uint32_t high;
            int length;
            pb_rmessage_integer(m, key, i, &high);
            pb_rmessage_real(m, key, i);
            const char* s = pb_rmessage_string(m, key, i, &length);
            if (!s) throw std::logic_error("a string query answered null");
            if (length > 0) g_touch = s[length - 1];
            query_all(pb_rmessage_message(m, key, i), depth + 1);
        }
    }
}

}  // namespace

FuzzTarget fuzz_target_new() {
    FuzzTarget target{env_with({"all_types.pb"}), nullptr};
    target.pattern = pb_pattern_new(
        target.env, "test.AllTypes",
        "@d %F f %f i64 %D i32 %d b %b s %s inner %s by %s color %d s64 %D p_i32 %a r_s %a r_inner %a");
    if (!target.pattern) throw std::runtime_error(target.env->last_error);
    return target;
}

void fuzz_target_delete(FuzzTarget target) {
    pb_pattern_delete(target.pattern);
    pb_env_delete(target.env);
}

void fuzz_feed(const FuzzTarget& target, const uint8_t* bytes, std::size_t size) {
    // Checked first, because the size is narrowed to int32 for the slice.
    if (size > kPbMaxBuffer) return;
    const PbSlice slice{reinterpret_cast<const char*>(bytes), static_cast<int32_t>(size)};
    PbAtomList atoms;
    pb_atoms_open(&atoms, bytes, size);
    pb_atoms_close(&atoms);
    for (const char* type : {"test.AllTypes", "test.Node", "test.Defaults"}) {
        pb_decode(target.env, type, slice, ignore, nullptr);
        PbReadMessage* m = pb_rmessage_new(target.env, type, slice);
        query_all(m, 0);
        pb_rmessage_delete(m);
    }
    // A zeroed, 8-byte aligned buffer that the pattern fills as its record.
    struct {
        alignas(8) char bytes[1024];
    } record = {};
    // Packing reads the arrays that unpacking put into the record, so they are released
    // afterwards.
    if (pb_pattern_unpack(target.pattern, slice, record.bytes) == 0) {
        char out[256];
        PbSlice output{out, sizeof(out)};
        pb_pattern_pack(target.pattern, record.bytes, &output);
        pb_pattern_release_arrays(target.pattern, record.bytes);
    }
    // Input is registered in a throwaway environment so that it cannot change the shared schema
    // for later inputs.
    PbEnv* scratch = pb_env_new();
    pb_env_register(scratch, slice);
    pb_env_delete(scratch);
}
