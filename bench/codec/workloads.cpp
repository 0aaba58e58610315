/*
 * Fills the benchmark messages with fixed, reproducible contents. The medium message is produced
 * twice, by fill_medium through generated setters and by write_medium through the codec's writer.
 * Both draw on the constants and helpers at the top, so a change there reaches both, while
 * literals in the two bodies must be changed in pairs. The packed, strings and stream messages use
 * next_random with a local seed, so each call starts the same sequence.
 */
#include "workloads.h"

#include <cstdint>
#include <string>

#include "extensions/protobuf/pb_wmessage.h"

namespace workloads {

namespace {

constexpr int kItems = 36;
constexpr int kAttrs = 4;
constexpr int kSkills = 64;
constexpr int kTags = 20;
const char* const kItemNames[] = {"sword", "shield", "potion", "elixir", "longbow", "arrow"};
const char* const kRarityNames[] = {"COMMON", "RARE", "EPIC"};
constexpr uint64_t kUid = 9876543210123ULL;

int item_count(int i) { return i * 7 + 1; }
int item_attr(int i, int k) { return (i + 1) * (k + 3) * 13; }
int skill(int i) { return i * 37; }
// Multiples of a half here and of a quarter in item_y are exact in float, so widening them to
// double changes nothing.
float item_x(int i) { return 10.5f * static_cast<float>(i) + 0.5f; }
float item_y(int i) { return -2.25f * static_cast<float>(i) - 1.0f; }
std::string tag(int i) { return "tag-" + std::to_string(i * 1009); }

// Small deterministic pseudo-random numbers, so every run decodes the same bytes.
uint32_t next_random(uint32_t& state) {
    // Unsigned arithmetic wraps modulo 2^32. With an odd multiplier and increment the lowest bit
    // merely alternates, so the shift drops it; results stay below 2^31 and fit an int32_t.
    state = state * 1664525u + 1013904223u;
    return state >> 1;
}

}  // namespace

void fill_small(bench::Small& m) {
    m.set_id(4711);
    m.set_session(1234567890123LL);
    m.set_name("Player One");
    m.set_ready(true);
    m.set_x(1024.5);
    m.set_y(-768.25);
    m.set_rarity(bench::RARE);
    m.set_delta(-42);
    m.set_channel("world");
}

void fill_medium(bench::Medium& m) {
    m.set_uid(static_cast<int64_t>(kUid));
    m.set_name("Player One");
    m.set_level(57);
    m.set_exp(1234567);
    m.mutable_pos()->set_x(1024.5f);
    m.mutable_pos()->set_y(-768.25f);
    m.set_online(true);
    for (int i = 0; i < kItems; ++i) {
        bench::Item* item = m.add_items();
        item->set_id(1000 + i);
        item->set_name(kItemNames[i % 6]);
        item->set_count(item_count(i));
        // proto2 keeps presence: only what the codec writes (it leaves defaults out) is set.
        if (i % 2 == 0) item->set_bound(true);
        // Item 4 gets bound and rarity 1, while item 3 gets neither, as its values would be the
        // defaults.
        if (i % 3 != 0) item->set_rarity(static_cast<bench::Rarity>(i % 3));
        item->mutable_pos()->set_x(item_x(i));
        item->mutable_pos()->set_y(item_y(i));
        for (int k = 0; k < kAttrs; ++k) item->add_attrs(item_attr(i, k));
    }
    for (int i = 0; i < kSkills; ++i) m.add_skills(skill(i));
    for (int i = 0; i < kTags; ++i) m.add_tags(tag(i));
    m.set_guild("Knights of the Round Table");
    m.set_flags(0x80000001u);
    m.set_delta(-42);
}

void write_medium(PbWriteMessage* w) {
    // A 64-bit value goes in as its low and high halves: 9876543210123 is passed as 2413396619 and
    // 2299.
    pb_wmessage_integer(w, "uid", static_cast<uint32_t>(kUid), static_cast<uint32_t>(kUid >> 32));
    pb_wmessage_string(w, "name", "Player One", 10);
    pb_wmessage_integer(w, "level", 57, 0);
    pb_wmessage_integer(w, "exp", 1234567, 0);
    PbWriteMessage* pos = pb_wmessage_message(w, "pos");
    pb_wmessage_real(pos, "x", 1024.5);
    pb_wmessage_real(pos, "y", -768.25);
    pb_wmessage_integer(w, "online", 1, 0);
    for (int i = 0; i < kItems; ++i) {
        PbWriteMessage* item = pb_wmessage_message(w, "items");
        pb_wmessage_integer(item, "id", static_cast<uint32_t>(1000 + i), 0);
        pb_wmessage_string(item, "name", kItemNames[i % 6], 0);
        pb_wmessage_integer(item, "count", static_cast<uint32_t>(item_count(i)), 0);
        pb_wmessage_integer(item, "bound", i % 2 == 0, 0);
        pb_wmessage_string(item, "rarity", kRarityNames[i % 3], 0);
        PbWriteMessage* item_pos = pb_wmessage_message(item, "pos");
        pb_wmessage_real(item_pos, "x", item_x(i));
        pb_wmessage_real(item_pos, "y", item_y(i));
        for (int k = 0; k < kAttrs; ++k) pb_wmessage_integer(item, "attrs", static_cast<uint32_t>(item_attr(i, k)), 0);
    }
    for (int i = 0; i < kSkills; ++i) pb_wmessage_integer(w, "skills", static_cast<uint32_t>(skill(i)), 0);
    for (int i = 0; i < kTags; ++i) {
        const std::string text = tag(i);
        pb_wmessage_string(w, "tags", text.data(), static_cast<int>(text.size()));
    }
    pb_wmessage_string(w, "guild", "Knights of the Round Table", 26);
    pb_wmessage_integer(w, "flags", 0x80000001u, 0);
    // The high half carries the sign: 0xffffffd6 with 0xffffffff is -42 in 64 bits, whereas flags
    // above has a zero high half and stays positive.
    pb_wmessage_integer(w, "delta", static_cast<uint32_t>(-42), 0xffffffffu);
}

void fill_packed(bench::Packed& m, int count) {
    // Values of 1 to 4 varint bytes in equal shares.
    uint32_t state = 12345;
    for (int i = 0; i < count; ++i) {
        // Widths cycle through 7, 14, 21 and 28 bits: i = 5 gives 14, hence a mask of 16383 and at
        // most two varint bytes.
        const int bits = 7 * (1 + i % 4);
        m.add_values(static_cast<int32_t>(next_random(state) & ((1u << bits) - 1)));
    }
}

void fill_strings(bench::Strings& m) {
    m.set_title("Chronicle of the realm, volume one");
    uint32_t state = 777;
    for (int i = 0; i < 480; ++i) {
        // Each added word is 6 to 8 characters long, so a line ends at 120 to 127 and its length
        // prefix stays a single byte.
        std::string line = "line " + std::to_string(i) + ":";
        while (line.size() < 120) line += " word" + std::to_string(next_random(state) % 1000);
        m.add_lines(line);
    }
    std::string blob(6144, '\0');
    for (char& c : blob) c = static_cast<char>(next_random(state));
    m.set_blob(blob);
}

void fill_wide(bench::Wide& m, int fields) {
    const google::protobuf::Reflection* r = m.GetReflection();
    const google::protobuf::Descriptor* d = m.GetDescriptor();
    using FD = google::protobuf::FieldDescriptor;
    // Goes in declaration order and stops at the last field if more are asked for. The fields must
    // be singular, since Reflection's Set calls do not accept repeated ones.
    for (int i = 0; i < fields && i < d->field_count(); ++i) {
        const FD* f = d->field(i);
        const int v = 100 * (i + 1) + 7;
        switch (f->cpp_type()) {
            case FD::CPPTYPE_INT32: r->SetInt32(&m, f, -v); break;
            case FD::CPPTYPE_INT64: r->SetInt64(&m, f, -static_cast<int64_t>(v) * (1 << 20)); break;
            case FD::CPPTYPE_UINT32: r->SetUInt32(&m, f, static_cast<uint32_t>(v) * 1000u); break;
            // The shift pushes even the first field's 107 beyond 32 bits, which makes a long
            // varint.
            case FD::CPPTYPE_UINT64: r->SetUInt64(&m, f, static_cast<uint64_t>(v) << 33); break;
            case FD::CPPTYPE_FLOAT: r->SetFloat(&m, f, static_cast<float>(v) / 8); break;
            case FD::CPPTYPE_DOUBLE: r->SetDouble(&m, f, v / 3.0); break;
            case FD::CPPTYPE_BOOL: r->SetBool(&m, f, true); break;
            case FD::CPPTYPE_STRING: r->SetString(&m, f, "value " + std::to_string(v)); break;
            case FD::CPPTYPE_ENUM: r->SetEnumValue(&m, f, 2); break;
            case FD::CPPTYPE_MESSAGE: break;
        }
    }
}

void fill_stream(bench::Stream& m, std::size_t bytes) {
    uint32_t state = 99;
    // Captures state by reference, so the second batch continues the sequence rather than
    // repeating the first.
    auto add_records = [&](std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            m.add_ticks(static_cast<int64_t>(next_random(state)) << 8);
            m.add_values(next_random(state) / 1000.0);
            m.add_tags("event-" + std::to_string(next_random(state) % 100000));
            m.add_deltas(static_cast<int32_t>(next_random(state) % 2001) - 1000);
        }
    };
    // The size of a first batch tells how many records reach the target.
    constexpr std::size_t kBatch = 64;
    add_records(kBatch);
    const std::size_t per_batch = m.ByteSizeLong();
    // Multiplying first keeps precision in the integer division: for 10240 bytes and a batch of
    // 2560, 256 records are wanted and 192 more added. Record sizes vary, so the target is met
    // only roughly.
    const std::size_t wanted = bytes * kBatch / per_batch;
    // A target smaller than the first batch keeps its 64 records; the test also stops the unsigned
    // subtraction from wrapping.
    if (wanted > kBatch) add_records(wanted - kBatch);
}

}  // namespace workloads
