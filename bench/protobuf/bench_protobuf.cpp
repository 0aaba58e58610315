// Decoding and encoding one typical game message through the codec and through libprotobuf's
// generated code, measured side by side in this run.
//   bench-protobuf [--quick]
// Ends with "ratio protobuf_decode X" and "ratio protobuf_encode X": the peer's time over ours.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>


#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include "extensions/protobuf/pb_rmessage.h"
#include "extensions/protobuf/pb_wmessage.h"
#include "player_state.pb.h"

namespace {

constexpr int kItems = 10;
constexpr int kSkills = 20;
const char* const kItemNames[] = {"sword", "shield", "potion", "elixir", "arrow"};

// Every timed body writes a value derived from its result here. Writes to a volatile count as
// visible effects, so the compiler cannot discard the work as unused.
volatile uint64_t g_sink;

// Has to stay in step with fill_codec, value for value; main refuses to time anything if the two
// disagree. The fractions 1024.5 and -768.25 are exact in binary, so they bring no rounding
// differences.
void fill_peer(bench::PlayerState& p) {
    p.set_uid(9876543210123LL);
    p.set_name("Player One");
    p.set_level(57);
    p.set_exp(1234567);
    p.set_x(1024.5);
    p.set_y(-768.25);
    p.set_online(true);
    for (int i = 0; i < kItems; ++i) {
        bench::Item* item = p.add_items();
        item->set_id(1000 + i);
        item->set_name(kItemNames[i % 5]);
        item->set_count(i * 7 + 1);
        // proto2 keeps presence: only what the codec writes (it elides defaults) is set.
        if (i % 2 == 0) item->set_bound(true);
    }
    // The first skill is 0. An element of a repeated field is encoded whatever its value, unlike a
    // single field left at its default.
    for (int i = 0; i < kSkills; ++i) p.add_skills(i * 37);
    p.set_guild("Knights of the Round Table");
    p.set_flags(0x80000001u);
    p.set_delta(-42);
}

// Fills the same message by field name. Integers are passed as a low and a high 32-bit half: the
// uid 9876543210123 becomes low 2413396619 and high 2299, since 2299 * 2^32 + 2413396619 gives it
// back.
void fill_codec(PbWriteMessage* w) {
    const uint64_t uid = 9876543210123ULL;
    pb_wmessage_integer(w, "uid", static_cast<uint32_t>(uid), static_cast<uint32_t>(uid >> 32));
    pb_wmessage_string(w, "name", "Player One", 10);
    pb_wmessage_integer(w, "level", 57, 0);
    pb_wmessage_integer(w, "exp", 1234567, 0);
    pb_wmessage_real(w, "x", 1024.5);
    pb_wmessage_real(w, "y", -768.25);
    pb_wmessage_integer(w, "online", 1, 0);
    for (int i = 0; i < kItems; ++i) {
        // The nested writer is obtained from the outer one and not deleted here; the callers
        // delete only the outer writer.
        PbWriteMessage* item = pb_wmessage_message(w, "items");
        pb_wmessage_integer(item, "id", static_cast<uint32_t>(1000 + i), 0);
        // The names differ in length, so 0 is passed in place of a count, whereas the fixed
        // strings above and below give their exact sizes, 10 and 26 bytes.
        pb_wmessage_string(item, "name", kItemNames[i % 5], 0);
        pb_wmessage_integer(item, "count", static_cast<uint32_t>(i * 7 + 1), 0);
        // Odd items pass 0, the default that the codec elides, which is why fill_peer leaves the
        // field unset for them.
        pb_wmessage_integer(item, "bound", i % 2 == 0, 0);
    }
    for (int i = 0; i < kSkills; ++i) pb_wmessage_integer(w, "skills", static_cast<uint32_t>(i * 37), 0);
    pb_wmessage_string(w, "guild", "Knights of the Round Table", 26);
    pb_wmessage_integer(w, "flags", 0x80000001u, 0);
    // A negative value has to be sign-extended over both halves: -42 is 0xffffffd6 in the low one
    // and all ones in the high one. A high half of 0 would make it the positive number 4294967254.
    pb_wmessage_integer(w, "delta", static_cast<uint32_t>(-42), 0xffffffffu);
}

// Returns the mean time of one call, so iterations must be above zero. The body is taken by
// reference and the same callable serves every round.
template <typename F>
double time_once(int iterations, F& body) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i) body();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / iterations;
}

struct Pair {
    double peer;
    double ours;
};

// The best of several rounds for each side, in nanoseconds per call; the two alternate round
// by round (after a warm-up), so both see the same machine.
template <typename P, typename O>
Pair measure(int rounds, int iterations, P peer, O ours) {
    // The warm-up runs about a quarter of a round, 501 calls for 2000 iterations, and its time is
    // discarded. The added 1 keeps the count above zero for small values.
    time_once(iterations / 4 + 1, peer);
    time_once(iterations / 4 + 1, ours);
    // Larger than any real timing, so the first round always replaces it.
    Pair best{1e300, 1e300};
    for (int r = 0; r < rounds; ++r) {
        // Interruptions can only lengthen a round, so the fastest one lies closest to the cost of
        // the code itself.
        best.peer = std::min(best.peer, time_once(iterations, peer));
        best.ours = std::min(best.ours, time_once(iterations, ours));
    }
    return best;
}

// Callback for pb_decode that reads the integer member whatever the field's type; the value only
// has to reach the sink.
void touch(void*, int, const char*, const PbValue* v, int32_t, const char*) { g_sink = g_sink + v->integer; }

}  // namespace

int main(int argc, char** argv) {
    // Recognised only as the first argument.
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int rounds = quick ? 3 : 9;
    const int iterations = quick ? 2000 : 50000;

    google::protobuf::FileDescriptorSet set;
    // Copies the one file that defines PlayerState into the set. If that file gained imports, they
    // would have to be added as well.
    bench::PlayerState::descriptor()->file()->CopyTo(set.add_file());
    const std::string schema = set.SerializeAsString();
    PbEnv* env = pb_env_new();
    if (pb_env_register(env, PbSlice{schema.data(), static_cast<int32_t>(schema.size())}) != 0) {
        std::fprintf(stderr, "register: %s\n", env->last_error);
        return 1;
    }

    bench::PlayerState reference;
    fill_peer(reference);
    const std::string wire = reference.SerializeAsString();
    // Points into wire without copying it, so wire has to stay alive and unchanged while the
    // decoders run.
    const PbSlice input{wire.data(), static_cast<int32_t>(wire.size())};

    // Both sides must agree on the values before they are timed.
    PbWriteMessage* check = pb_wmessage_new(env, "bench.PlayerState");
    fill_codec(check);
    const PbSlice written = pb_wmessage_buffer(check);
    bench::PlayerState parsed;
    // The codec's bytes are parsed and serialized again by libprotobuf before the comparison. A
    // different field order therefore passes, while a different value or an extra or absent field
    // does not. The written bytes are used before their writer is deleted.
    if (!parsed.ParseFromArray(written.data, written.length) || parsed.SerializeAsString() != wire) {
        std::fprintf(stderr, "the codec's encoding differs from the peer's\n");
        return 1;
    }
    pb_wmessage_delete(check);

    // A new message is built and destroyed on each call, as in codec_read, so allocation and
    // cleanup are part of both times.
    auto peer_parse = [&] {
        bench::PlayerState m;
        m.ParseFromArray(wire.data(), static_cast<int>(wire.size()));
        g_sink = g_sink + static_cast<uint64_t>(m.items_size());
    };
    auto codec_read = [&] {
        PbReadMessage* m = pb_rmessage_new(env, "bench.PlayerState", input);
        g_sink = g_sink + static_cast<uint64_t>(pb_rmessage_size(m, "items"));
        pb_rmessage_delete(m);
    };
    const Pair decode = measure(rounds, iterations, peer_parse, codec_read);

    // For context: libprotobuf from a schema known only at run time, as the codec works, and the
    // codec's callback decoder.
    google::protobuf::DynamicMessageFactory factory;
    // The factory owns the prototype and has to outlive the messages made from it, while New()
    // hands its result to the caller, hence the unique_ptr below.
    const google::protobuf::Message* prototype = factory.GetPrototype(bench::PlayerState::descriptor());
    auto dynamic_parse = [&] {
        std::unique_ptr<google::protobuf::Message> m(prototype->New());
        m->ParseFromArray(wire.data(), static_cast<int>(wire.size()));
        // Uses the message's address as a cheap dependency on the result, without adding a
        // reflection lookup to the measured time.
        g_sink = g_sink + (reinterpret_cast<std::uintptr_t>(m.get()) & 1);
    };
    auto codec_callback = [&] { pb_decode(env, "bench.PlayerState", input, touch, nullptr); };
    const Pair context = measure(rounds, iterations, dynamic_parse, codec_callback);

    // Filling is timed together with serializing, because the codec's writer likewise takes its
    // values through calls for each field.
    auto peer_write = [&] {
        bench::PlayerState m;
        fill_peer(m);
        std::string out;
        m.SerializeToString(&out);
        g_sink = g_sink + out.size();
    };
    auto codec_write = [&] {
        PbWriteMessage* w = pb_wmessage_new(env, "bench.PlayerState");
        fill_codec(w);
        g_sink = g_sink + static_cast<uint64_t>(pb_wmessage_buffer(w).length);
        pb_wmessage_delete(w);
    };
    const Pair encode = measure(rounds, iterations, peer_write, codec_write);
    // The codec lambdas above all use env, so it is deleted only after the last measurement.
    pb_env_delete(env);

    std::printf("message: bench.PlayerState, %zu bytes (%d items, %d packed skills)\n", wire.size(), kItems, kSkills);
    std::printf("decode  libprotobuf generated ParseFromArray      %8.0f ns\n", decode.peer);
    std::printf("decode  codec pb_rmessage_new                     %8.0f ns\n", decode.ours);
    std::printf("decode  libprotobuf DynamicMessage ParseFromArray %8.0f ns\n", context.peer);
    std::printf("decode  codec pb_decode (callback per value)      %8.0f ns\n", context.ours);
    std::printf("encode  libprotobuf generated set + serialize     %8.0f ns\n", encode.peer);
    std::printf("encode  codec pb_wmessage_* + buffer              %8.0f ns\n", encode.ours);
    // Above 1 means the codec was faster: 900 ns for the peer against 600 ns gives 1.50.
    std::printf("ratio protobuf_decode %.2f\n", decode.peer / decode.ours);
    std::printf("ratio protobuf_encode %.2f\n", encode.peer / encode.ours);
    return 0;
}
