// The codec against libprotobuf 3.21 on the same encoded messages, side by side in one run:
//   - the callback decoder (pb_decode with a callback that does nothing) against a tokenizer
//     over CodedInputStream that does the same job: every tag and value read, packed payloads
//     walked, strings and sub-messages handed over as slices;
//   - read messages (pb_rmessage_new), which decode sub-messages too, against DynamicMessage
//     built from the same descriptor the codec registers (the fair peer: both work from a
//     schema known only at run time) and against protoc-generated parsing. Every peer parse
//     starts from a fresh message, as every codec decode does;
//   - writing the medium message against generated setters and serialization.
//   bench-codec [--quick]
// Checks that pb_decode of 20 atoms or fewer allocates nothing, prints pb_decode's throughput
// on 10 MB over that on 10 KB as a figure, then ends with the "ratio NAME X" lines: the peer's
// time over ours.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include "allocation_count.h"
#include "bench/common/harness.h"
#include "codec_bench.pb.h"
#include "extensions/protobuf/pb_rmessage.h"
#include "extensions/protobuf/pb_wire.h"
#include "extensions/protobuf/pb_wmessage.h"
#include "tokenizer_peer.h"
#include "workloads.h"

namespace {

namespace gp = google::protobuf;

volatile uint64_t g_sink;

void ignore_value(void*, int, const char*, const PbValue*, int32_t, const char*) {}
void ignore_peer_value(void*, int, const peer::Value&) {}

void count_value(void* user, int, const char*, const PbValue*, int32_t, const char*) { ++*static_cast<int*>(user); }
void count_peer_value(void* user, int, const peer::Value&) { ++*static_cast<int*>(user); }

using bench::repeat;
using bench::Timing;
using bench::Work;

struct Ratio {
    std::string name;
    double value;
};

PbSlice slice_of(const std::string& bytes) { return PbSlice{bytes.data(), static_cast<int32_t>(bytes.size())}; }

// The schema as the codec gets it and as libprotobuf's run-time pool builds it.
struct Schemas {
    PbEnv* env = nullptr;
    gp::DescriptorPool pool;
    std::unique_ptr<gp::DynamicMessageFactory> factory;

    bool load() {
        gp::FileDescriptorSet set;
        bench::Small::descriptor()->file()->CopyTo(set.add_file());
        const std::string bytes = set.SerializeAsString();
        env = pb_env_new();
        if (pb_env_register(env, slice_of(bytes)) != 0) {
            std::fprintf(stderr, "register: %s\n", env->last_error);
            return false;
        }
        gp::FileDescriptorSet parsed;
        if (!parsed.ParseFromString(bytes) || !pool.BuildFile(parsed.file(0))) return false;
        factory = std::make_unique<gp::DynamicMessageFactory>(&pool);
        return true;
    }

    const gp::Message* dynamic_prototype(const std::string& type) {
        const gp::Descriptor* d = pool.FindMessageTypeByName(type);
        return d ? factory->GetPrototype(d) : nullptr;
    }
};

struct Workload {
    std::string name;
    std::string type;
    std::string bytes;
    // Generated parsing of the given bytes, as a check and as a contender whose loop calls the
    // generated parser directly.
    bool (*parses)(const std::string&);
    Work (*generated)(const std::string&);
};

template <class Message>
bool parse_generated(const std::string& bytes) {
    Message m;
    return m.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

template <class Message>
Work generated_contender(const std::string& bytes) {
    return repeat([&bytes] { g_sink = g_sink + parse_generated<Message>(bytes); });
}

template <class Message>
Workload workload(const char* name, const Message& filled) {
    return Workload{name, Message::descriptor()->full_name(), filled.SerializeAsString(), parse_generated<Message>,
                    generated_contender<Message>};
}

std::vector<Workload> make_workloads() {
    bench::Small small;
    workloads::fill_small(small);
    bench::Medium medium;
    workloads::fill_medium(medium);
    bench::Packed packed;
    workloads::fill_packed(packed, 10000);
    bench::Strings strings;
    workloads::fill_strings(strings);
    bench::Wide wide;
    workloads::fill_wide(wide, 24);
    return {workload("small", small), workload("medium", medium), workload("packed", packed),
            workload("strings", strings), workload("wide", wide)};
}

// The four decoders on one workload. The callback decoder and the tokenizer must hand over
// the same number of values; every decoder must accept the bytes.
bool compare_decoders(Schemas& schemas, const Workload& w, const Timing& timing, std::vector<Ratio>& ratios) {
    PbEnv* env = schemas.env;
    const char* type = w.type.c_str();
    const PbSlice input = slice_of(w.bytes);
    const gp::Message* prototype = schemas.dynamic_prototype(w.type);
    const gp::Descriptor* descriptor = prototype ? prototype->GetDescriptor() : nullptr;
    int ours_values = 0, peer_values = 0;
    const int atoms = pb_decode(env, type, input, count_value, &ours_values);
    const int tokens = descriptor ? peer::tokenize(descriptor, w.bytes, count_peer_value, &peer_values) : -1;
    PbReadMessage* check = pb_rmessage_new(env, type, input);
    std::unique_ptr<gp::Message> dynamic(prototype ? prototype->New() : nullptr);
    const bool ok = atoms > 0 && tokens > 0 && check && dynamic &&
                    dynamic->ParseFromArray(w.bytes.data(), static_cast<int>(w.bytes.size())) &&
                    w.parses(w.bytes);
    pb_rmessage_delete(check);
    if (!ok) {
        std::fprintf(stderr, "%s: a decoder rejects the input\n", w.name.c_str());
        return false;
    }
    if (ours_values != peer_values) {
        std::fprintf(stderr, "%s: pb_decode hands over %d values, the tokenizer %d\n", w.name.c_str(), ours_values,
                     peer_values);
        return false;
    }
    const std::vector<double> t = bench::race(
        {
            repeat([=] { g_sink = g_sink + static_cast<uint64_t>(pb_decode(env, type, input, ignore_value, nullptr)); }),
            repeat([=, &w] {
                g_sink = g_sink + static_cast<uint64_t>(peer::tokenize(descriptor, w.bytes, ignore_peer_value, nullptr));
            }),
            repeat([=] {
                PbReadMessage* m = pb_rmessage_new(env, type, input);
                g_sink = g_sink + reinterpret_cast<uintptr_t>(m);
                pb_rmessage_delete(m);
            }),
            repeat([&] {
                std::unique_ptr<gp::Message> m(prototype->New());
                g_sink = g_sink + m->ParseFromArray(w.bytes.data(), static_cast<int>(w.bytes.size()));
            }),
            w.generated(w.bytes),
        },
        timing);
    std::printf("%-8s %8zu B %6d values | pb_decode %9.0f ns | tokenizer %9.0f ns | pb_rmessage_new %9.0f ns | "
                "DynamicMessage %9.0f ns | generated %9.0f ns\n",
                w.name.c_str(), w.bytes.size(), ours_values, t[0], t[1], t[2], t[3], t[4]);
    ratios.push_back({"decode_" + w.name + "_vs_tokenizer", t[1] / t[0]});
    ratios.push_back({"rmessage_" + w.name + "_vs_dynamic", t[3] / t[2]});
    ratios.push_back({"rmessage_" + w.name + "_vs_generated", t[4] / t[2]});
    return true;
}

// Writing the medium message field by field and taking its bytes, against generated setters
// and serialization; the codec's bytes must parse to the same message first.
bool compare_encoders(PbEnv* env, const Timing& timing, std::vector<Ratio>& ratios) {
    bench::Medium reference;
    workloads::fill_medium(reference);
    PbWriteMessage* check = pb_wmessage_new(env, "bench.Medium");
    workloads::write_medium(check);
    const PbSlice written = pb_wmessage_buffer(check);
    bench::Medium parsed;
    const bool same = parsed.ParseFromArray(written.data, written.length) &&
                      parsed.SerializeAsString() == reference.SerializeAsString();
    pb_wmessage_delete(check);
    if (!same) {
        std::fprintf(stderr, "the codec's encoding of the medium message differs from the peer's\n");
        return false;
    }
    const std::vector<Work> contenders{
        repeat([=] {
            PbWriteMessage* w = pb_wmessage_new(env, "bench.Medium");
            workloads::write_medium(w);
            g_sink = g_sink + static_cast<uint64_t>(pb_wmessage_buffer(w).length);
            pb_wmessage_delete(w);
        }),
        repeat([] {
            bench::Medium m;
            workloads::fill_medium(m);
            std::string out;
            m.SerializeToString(&out);
            g_sink = g_sink + out.size();
        }),
    };
    const std::vector<double> t = bench::race(contenders, timing);
    std::printf("encode medium | pb_wmessage_* %9.0f ns | generated set + serialize %9.0f ns\n", t[0], t[1]);
    ratios.push_back({"encode_medium_vs_generated", t[1] / t[0]});
    return true;
}

// pb_decode's throughput on a 10 MB stream of scalar records over that on 10 KB: a figure of
// ours alone, not a comparison with a peer.
void print_scaling(PbEnv* env, const Timing& timing) {
    std::string inputs[2];
    const std::size_t sizes[2] = {10 * 1024, 10 * 1024 * 1024};
    for (int i = 0; i < 2; ++i) {
        bench::Stream stream;
        workloads::fill_stream(stream, sizes[i]);
        inputs[i] = stream.SerializeAsString();
    }
    std::vector<Work> contenders;
    for (const std::string& bytes : inputs) {
        const PbSlice input = slice_of(bytes);
        contenders.push_back(repeat([=] {
            g_sink = g_sink + static_cast<uint64_t>(pb_decode(env, "bench.Stream", input, ignore_value, nullptr));
        }));
    }
    const std::vector<double> t = bench::race(contenders, Timing{timing.round_ns * 4, timing.rounds});
    double throughput[2];
    for (int i = 0; i < 2; ++i) {
        throughput[i] = static_cast<double>(inputs[i].size()) / t[i];
        std::printf("scaling  %8zu B | pb_decode %12.0f ns | %.2f GB/s\n", inputs[i].size(), t[i], throughput[i]);
    }
    std::printf("scaling_10mb_vs_10kb %.3f (throughput on 10 MB over throughput on 10 KB)\n",
                throughput[1] / throughput[0]);
}

// Heap allocations of one pb_decode of a message; small messages must need none.
bool check_allocations(PbEnv* env) {
    bench::Small small;
    workloads::fill_small(small);
    bench::Wide wide;
    workloads::fill_wide(wide, 20);
    const std::pair<const char*, std::string> cases[] = {{"bench.Small", small.SerializeAsString()},
                                                         {"bench.Wide", wide.SerializeAsString()}};
    bool ok = true;
    for (const auto& [type, bytes] : cases) {
        const int atoms = pb_decode(env, type, slice_of(bytes), ignore_value, nullptr);
        const long before = allocation_count();
        pb_decode(env, type, slice_of(bytes), ignore_value, nullptr);
        const long allocations = allocation_count() - before;
        std::printf("allocations pb_decode %s (%d atoms): %ld\n", type, atoms, allocations);
        ok = ok && atoms > 0 && atoms <= kPbAtomInline && allocations == 0;
    }
    std::printf("check pb_decode of %d atoms or fewer allocates nothing: %s\n", kPbAtomInline, ok ? "ok" : "FAILED");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const Timing timing = bench::timing_from(argc, argv);
    Schemas schemas;
    if (!schemas.load()) return 1;
    bool ok = check_allocations(schemas.env);
    std::vector<Ratio> ratios;
    std::printf("ns per message; pb_decode and the tokenizer hand sub-messages over as bytes, the others decode them\n");
    for (const Workload& w : make_workloads()) ok = compare_decoders(schemas, w, timing, ratios) && ok;
    ok = compare_encoders(schemas.env, timing, ratios) && ok;
    print_scaling(schemas.env, timing);
    pb_env_delete(schemas.env);
    for (const Ratio& r : ratios) bench::print_ratio(r.name, r.value);
    return ok ? 0 : 1;
}
