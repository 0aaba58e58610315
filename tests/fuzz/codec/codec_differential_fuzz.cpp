// libFuzzer entry: arbitrary bytes as a test.AllTypes of the fixture schema, read by the
// codec (pb_rmessage_new and its queries) and by libprotobuf's dynamic parser. Where
// libprotobuf accepts the bytes, every field must answer the same values in both; where it
// rejects them, the codec may answer anything but must not crash. Left out of the
// comparison is what the codec settles otherwise on purpose: groups and keys of 2^32 or
// more (its wire reading refuses them), a
// single field that occurs more than once, a value sent with a wire type other than its
// declared one (packed or not), and enum numbers the enum does not define (libprotobuf
// keeps them among the unknown fields).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/stubs/logging.h>

#include "extensions/protobuf/pb_rmessage.h"
#include "wire_summary.h"

namespace {

namespace gp = google::protobuf;
using gp::FieldDescriptor;

constexpr const char* kType = "test.AllTypes";

// The same schema as each side holds it. The prototype belongs to the factory and the factory
// refers to the pool, so all three must outlive the messages made from them.
struct Schemas {
    PbEnv* env = nullptr;
    gp::DescriptorPool pool;
    std::unique_ptr<gp::DynamicMessageFactory> factory;
    const gp::Message* prototype = nullptr;
};

// Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that cannot
// be opened gives an empty string, not an error.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The result is kept for the whole process and not freed, as each fuzz input uses it.
Schemas* load_schemas() {
    auto* s = new Schemas;
    // Its complaints about text that is not UTF-8 would drown the fuzzer's report.
    gp::SetLogHandler(nullptr);
    // Both sides load their schema from these same bytes, so a later difference comes from
    // decoding and not from two schema versions.
    const std::string set_bytes = read_file(std::string(PB_FIXTURE_DIR) + "/all_types.pb");
    s->env = pb_env_new();
    gp::FileDescriptorSet set;
    if (pb_env_register(s->env, PbSlice{set_bytes.data(), static_cast<int32_t>(set_bytes.size())}) != 0 ||
        !set.ParseFromString(set_bytes)) {
        std::fprintf(stderr, "the fixture schema does not load\n");
        std::abort();
    }
    // BuildFile needs a file's imports to be in the pool already, so the set must list them before
    // the files that use them.
    for (const gp::FileDescriptorProto& file : set.file()) s->pool.BuildFile(file);
    s->factory = std::make_unique<gp::DynamicMessageFactory>(&s->pool);
    s->prototype = s->factory->GetPrototype(s->pool.FindMessageTypeByName(kType));
    return s;
}

// Aborting is what makes libFuzzer keep the input as a crash. An index of -1 means that the
// element counts differ, not a value. As this does not return, callers can go on as if the check
// had passed.
[[noreturn]] void differ(const FieldDescriptor* field, int index, const std::string& ours, const std::string& peer) {
    std::fprintf(stderr, "%s[%d]: the codec answers %s, libprotobuf %s\n", field->full_name().c_str(), index,
                 ours.c_str(), peer.c_str());
    std::abort();
}

// One template type for both sides forces callers to cast to a common type first, so no comparison
// mixes signed and unsigned values.
template <class T>
void expect_equal(const FieldDescriptor* field, int index, T ours, T peer) {
    if (!(ours == peer)) differ(field, index, std::to_string(ours), std::to_string(peer));
}

// Floating-point values are the same when their bits are, or when both are not numbers.
template <class Real>
void expect_same_real(const FieldDescriptor* field, int index, Real ours, Real peer) {
    if (std::isnan(ours) && std::isnan(peer)) return;
    // Compares bits because == would hide a lost sign: 0.0 and -0.0 are equal as numbers but
    // differ in the top bit.
    if (std::memcmp(&ours, &peer, sizeof ours) != 0) differ(field, index, std::to_string(ours), std::to_string(peer));
}

// Declared early because compare_value and compare_message call each other for nested messages.
void compare_message(const gp::Message& peer, PbReadMessage* ours, const std::string& bytes);

// One scalar, string or sub-message value of the field, the element `index` of a repeated one.
void compare_value(const gp::Message& peer, PbReadMessage* ours, const FieldDescriptor* field, int index,
                   const std::string* payload) {
    const gp::Reflection* r = peer.GetReflection();
    const bool repeated = field->is_repeated();
    const char* name = field->name().c_str();
    uint32_t high = 0;
    // Asked for whatever the field's type, strings and messages included; the cases below use it
    // only where it applies. The two halves join into 64 bits: high 1 and low 2 give 4294967298.
    const uint32_t low = pb_rmessage_integer(ours, name, index, &high);
    const uint64_t wide = uint64_t{high} << 32 | low;
    switch (field->type()) {
        case FieldDescriptor::TYPE_INT32:
        case FieldDescriptor::TYPE_SINT32:
        case FieldDescriptor::TYPE_SFIXED32:
            // The low half is enough: a negative int32 travels sign-extended to 64 bits, and a low
            // half of 0xFFFFFFFF casts back to -1.
            expect_equal(field, index, static_cast<int32_t>(low),
                         repeated ? r->GetRepeatedInt32(peer, field, index) : r->GetInt32(peer, field));
            break;
        case FieldDescriptor::TYPE_UINT32:
        case FieldDescriptor::TYPE_FIXED32:
            expect_equal(field, index, low, repeated ? r->GetRepeatedUInt32(peer, field, index) : r->GetUInt32(peer, field));
            break;
        case FieldDescriptor::TYPE_INT64:
        case FieldDescriptor::TYPE_SINT64:
        case FieldDescriptor::TYPE_SFIXED64:
            expect_equal(field, index, static_cast<int64_t>(wide),
                         repeated ? r->GetRepeatedInt64(peer, field, index) : r->GetInt64(peer, field));
            break;
        case FieldDescriptor::TYPE_UINT64:
        case FieldDescriptor::TYPE_FIXED64:
            expect_equal(field, index, wide, repeated ? r->GetRepeatedUInt64(peer, field, index) : r->GetUInt64(peer, field));
            break;
        case FieldDescriptor::TYPE_BOOL:
            // Tests all 64 bits, as any nonzero varint is true: 4294967296 has a low half of 0 and
            // would pass for false.
            expect_equal(field, index, wide != 0, repeated ? r->GetRepeatedBool(peer, field, index) : r->GetBool(peer, field));
            break;
        case FieldDescriptor::TYPE_ENUM:
            expect_equal(field, index, static_cast<int>(low),
                         repeated ? r->GetRepeatedEnumValue(peer, field, index) : r->GetEnumValue(peer, field));
            break;
        case FieldDescriptor::TYPE_FLOAT:
            // The codec's query serves both real types, so its answer is narrowed here. A float
            // that was widened to double comes back exactly.
            expect_same_real(field, index, static_cast<float>(pb_rmessage_real(ours, name, index)),
                             repeated ? r->GetRepeatedFloat(peer, field, index) : r->GetFloat(peer, field));
            break;
        case FieldDescriptor::TYPE_DOUBLE:
            expect_same_real(field, index, pb_rmessage_real(ours, name, index),
                             repeated ? r->GetRepeatedDouble(peer, field, index) : r->GetDouble(peer, field));
            break;
        case FieldDescriptor::TYPE_STRING:
        case FieldDescriptor::TYPE_BYTES: {
            int length = 0;
            const char* text = pb_rmessage_string(ours, name, index, &length);
            // Built from the length, since bytes fields and strings may contain zero bytes.
            const std::string mine(text, static_cast<std::size_t>(length));
            const std::string theirs = repeated ? r->GetRepeatedString(peer, field, index) : r->GetString(peer, field);
            // The report gives sizes only; two equal sizes in it mean that the contents differ.
            if (mine != theirs) differ(field, index, std::to_string(mine.size()) + " bytes", std::to_string(theirs.size()) + " bytes");
            break;
        }
        case FieldDescriptor::TYPE_MESSAGE: {
            PbReadMessage* sub = pb_rmessage_message(ours, name, index);
            // This holds for an absent field too: libprotobuf then answers a default instance, so
            // the codec must also give a sub-message. The two are compared as if the payload were
            // empty.
            if (!sub) differ(field, index, "no sub-message", "one");
            compare_message(repeated ? r->GetRepeatedMessage(peer, field, index) : r->GetMessage(peer, field), sub,
                            payload ? *payload : std::string());
            break;
        }
        default: break;
    }
}

// Undefined numbers need care because libprotobuf moves them out of the field, whereas the codec's
// queries can still return them.
bool defined_enum_number(const FieldDescriptor* field, int number) {
    return field->enum_type()->FindValueByNumber(number) != nullptr;
}

void compare_field(const gp::Message& peer, PbReadMessage* ours, const FieldDescriptor* field, const FieldWire& wire) {
    if (wire.foreign_encoding) return;
    const char* name = field->name().c_str();
    const bool is_enum = field->type() == FieldDescriptor::TYPE_ENUM;
    if (!field->is_repeated()) {
        // With one occurrence the values are compared, and with none the defaults are.
        if (wire.count > 1) return;
        // The codec would answer the number as sent and libprotobuf the field's default, so they
        // cannot be expected to agree.
        if (is_enum && wire.count == 1 && !defined_enum_number(field, static_cast<int>(pb_rmessage_integer(ours, name, 0, nullptr))))
            return;
        compare_value(peer, ours, field, 0, wire.payloads.empty() ? nullptr : &wire.payloads[0]);
        return;
    }
    const gp::Reflection* r = peer.GetReflection();
    const int size = pb_rmessage_size(ours, name);
    // Undefined numbers are dropped from the codec's list before comparing. If 1, 99 and 2 were
    // sent and 99 is undefined, the codec has three elements, mine holds 1 and 2, and libprotobuf
    // must report a size of 2. Indexes in a report then count the filtered list.
    if (is_enum) {
        std::vector<int> mine;
        for (int i = 0; i < size; ++i) {
            const int number = static_cast<int>(pb_rmessage_integer(ours, name, i, nullptr));
            if (defined_enum_number(field, number)) mine.push_back(number);
        }
        expect_equal(field, -1, mine.size(), static_cast<std::size_t>(r->FieldSize(peer, field)));
        for (int i = 0; i < static_cast<int>(mine.size()); ++i)
            expect_equal(field, i, mine[static_cast<std::size_t>(i)], r->GetRepeatedEnumValue(peer, field, i));
        return;
    }
    // Sizes come first: the loop reads libprotobuf by the codec's size, and an index past its end
    // is not allowed there.
    expect_equal(field, -1, size, r->FieldSize(peer, field));
    for (int i = 0; i < size; ++i) {
        // Payloads are recorded for sub-messages alone, in wire order, so payload i belongs to
        // element i. Scalars and strings get null, which compare_value does not look at for them.
        const bool has_payload = static_cast<std::size_t>(i) < wire.payloads.size();
        compare_value(peer, ours, field, i, has_payload ? &wire.payloads[static_cast<std::size_t>(i)] : nullptr);
    }
}

void compare_message(const gp::Message& peer, PbReadMessage* ours, const std::string& bytes) {
    const gp::Descriptor* type = peer.GetDescriptor();
    // Describes this level only. Each sub-message is summarized again from its own payload when
    // the comparison descends into it.
    const WireSummary summary = summarize(type, bytes);
    for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor* field = type->field(i);
        const auto found = summary.fields.find(field->number());
        // A field that was not sent gets a blank record, so its default value or zero size is
        // compared as well.
        compare_field(peer, ours, field, found == summary.fields.end() ? FieldWire{} : found->second);
    }
}

// Every query on every field, answers unchecked: what the codec must survive on any input.
void query_everything(PbReadMessage* ours, const gp::Descriptor* type, int depth) {
    for (int i = 0; i < type->field_count(); ++i) {
        const char* name = type->field(i)->name().c_str();
        const int size = pb_rmessage_size(ours, name);
        // Runs one step past both ends on purpose: a size of 2 asks for -1, 0, 1 and 2, so
        // out-of-range indexes are exercised too.
        for (int k = -1; k <= size; ++k) {
            uint32_t high;
            int length;
            pb_rmessage_integer(ours, name, k, &high);
            pb_rmessage_real(ours, name, k);
            pb_rmessage_string(ours, name, k, &length);
            // Levels 0, 1 and 2 are queried and nothing deeper, so a type that contains itself
            // cannot recurse without end. A null sub-message is an acceptable answer here, unlike
            // in compare_value.
            if (type->field(i)->type() == FieldDescriptor::TYPE_MESSAGE && depth < 2) {
                if (PbReadMessage* sub = pb_rmessage_message(ours, name, k))
                    query_everything(sub, type->field(i)->message_type(), depth + 1);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Loaded on the first input and reused, which keeps later runs fast.
    static Schemas* const schemas = load_schemas();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<gp::Message> peer(schemas->prototype->New());
    // After a failed parse the peer may be partly filled, so from then on only its descriptor is
    // used.
    const bool accepted = peer->ParseFromString(bytes);
    PbReadMessage* ours =
        pb_rmessage_new(schemas->env, kType, PbSlice{bytes.data(), static_cast<int32_t>(bytes.size())});
    // Input that libprotobuf accepts may still hold groups or oversized keys at some depth. The
    // codec may then return null or a message, and neither is judged.
    if (accepted && !summarize(peer->GetDescriptor(), bytes).refused) {
        if (!ours) {
            const char* error = schemas->env->last_error;
            std::fprintf(stderr, "the codec rejects what libprotobuf accepts: %s\n", error ? error : "?");
            std::abort();
        }
        compare_message(*peer, ours, bytes);
    }
    // Also runs for input that libprotobuf rejected, as long as the codec returned a message; here
    // only a crash counts.
    if (ours) query_everything(ours, peer->GetDescriptor(), 0);
    // Reached with null when the codec rejected the input, so the call has to accept that.
    pb_rmessage_delete(ours);
    return 0;
}
