/*
 * Walks the encoded bytes of a message and notes, per known field, what decides whether the two
 * parsers can be compared on it. Unknown fields are skipped, though their keys can still mark the
 * message as refused. Malformed input ends the walk early and returns what was gathered so far.
 */
#include "wire_summary.h"

#include <cstdint>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

namespace {

namespace gp = google::protobuf;
using gp::internal::WireFormatLite;

// A packed field is sent as one length-delimited block, whatever its element type: packed int32
// has wire type 2, not 0.
uint32_t declared_wire(const gp::FieldDescriptor* field) {
    if (field->is_packed()) return WireFormatLite::WIRETYPE_LENGTH_DELIMITED;
    return WireFormatLite::WireTypeForFieldType(static_cast<WireFormatLite::FieldType>(field->type()));
}

}  // namespace

WireSummary summarize(const gp::Descriptor* type, const std::string& bytes) {
    WireSummary summary;
    gp::io::CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    for (;;) {
        uint64_t key;
        if (!in.ReadVarint64(&key) || key == 0) break;
        // The key is read as 64 bits because narrowing hides the excess: 4294967304 becomes tag 8,
        // which is field 1 with wire type 0.
        if (key > UINT32_MAX) summary.refused = true;
        const auto tag = static_cast<uint32_t>(key);
        const uint32_t wire = WireFormatLite::GetTagWireType(tag);
        if (wire == WireFormatLite::WIRETYPE_START_GROUP || wire == WireFormatLite::WIRETYPE_END_GROUP)
            summary.refused = true;
        const gp::FieldDescriptor* field = type->FindFieldByNumber(static_cast<int>(WireFormatLite::GetTagFieldNumber(tag)));
        if (!field) {
            if (!WireFormatLite::SkipField(&in, tag)) break;
            continue;
        }
        FieldWire& record = summary.fields[field->number()];
        // Counts keys, not elements: a packed block of three values adds one.
        ++record.count;
        if (wire != declared_wire(field)) record.foreign_encoding = true;
        if (field->type() == gp::FieldDescriptor::TYPE_MESSAGE && wire == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
            std::string payload;
            uint32_t length;
            if (!in.ReadVarint32(&length) || !in.ReadString(&payload, static_cast<int>(length))) break;
            // A refusal at any depth marks the outermost message, since the codec reads that as a
            // whole.
            if (summarize(field->message_type(), payload).refused) summary.refused = true;
            record.payloads.push_back(std::move(payload));
            continue;
        }
        if (!WireFormatLite::SkipField(&in, tag)) break;
    }
    return summary;
}
