/*
 * Walks an encoded message once, front to back, and hands its values to a callback without
 * building a message. tokenize looks each tag's field up in the descriptor and picks a reader by
 * field and wire type; the readers share the stream's position. Slices point into the caller's
 * bytes and last no longer than they do. Values ahead of a malformed spot have already reached the
 * callback when -1 comes back.
 */
#include "tokenizer_peer.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

namespace peer {

namespace {

namespace gp = google::protobuf;
using gp::FieldDescriptor;
using gp::internal::WireFormatLite;

// One scalar of the field's type from the stream; false when it does not read.
bool read_scalar(gp::io::CodedInputStream& in, FieldDescriptor::Type type, uint64_t& bits) {
    switch (type) {
        case FieldDescriptor::TYPE_FIXED32:
        case FieldDescriptor::TYPE_SFIXED32:
        case FieldDescriptor::TYPE_FLOAT: {
            uint32_t v;
            if (!in.ReadLittleEndian32(&v)) return false;
            bits = v;
            return true;
        }
        case FieldDescriptor::TYPE_FIXED64:
        case FieldDescriptor::TYPE_SFIXED64:
        case FieldDescriptor::TYPE_DOUBLE: return in.ReadLittleEndian64(&bits);
        case FieldDescriptor::TYPE_SINT32: {
            uint32_t v;
            if (!in.ReadVarint32(&v)) return false;
            // Kept as 32 bits with the upper half zero: 83 on the wire decodes to -42, so bits is
            // 0xffffffd6.
            bits = static_cast<uint32_t>(WireFormatLite::ZigZagDecode32(v));
            return true;
        }
        case FieldDescriptor::TYPE_SINT64: {
            uint64_t v;
            if (!in.ReadVarint64(&v)) return false;
            bits = static_cast<uint64_t>(WireFormatLite::ZigZagDecode64(v));
            return true;
        }
        case FieldDescriptor::TYPE_INT32:
        case FieldDescriptor::TYPE_UINT32:
        case FieldDescriptor::TYPE_ENUM:
        case FieldDescriptor::TYPE_BOOL: {
            uint64_t v;
            if (!in.ReadVarint64(&v)) return false;
            // A negative int32 travels as a ten-byte, sign-extended varint, so all 64 bits are
            // read and the low 32 kept: -1 gives 0xffffffff.
            bits = v & 0xffffffffu;
            return true;
        }
        default: return in.ReadVarint64(&bits);
    }
}

bool read_payload(gp::io::CodedInputStream& in, Value& value) {
    uint32_t length;
    if (!in.ReadVarint32(&length)) return false;
    const void* data = nullptr;
    int available = 0;
    // At the end of the buffer there is no pointer to give, which only an empty payload may meet.
    in.GetDirectBufferPointer(&data, &available);
    // The unsigned comparison also turns away lengths above INT_MAX, which makes the casts to int
    // below lossless.
    if (static_cast<uint32_t>(available) < length) return false;
    value.data = data ? static_cast<const char*>(data) : "";
    value.length = static_cast<int>(length);
    return in.Skip(static_cast<int>(length));
}

// A value of a field the type does not declare, as its wire type gives it.
bool read_undeclared(gp::io::CodedInputStream& in, uint32_t wire, Value& value) {
    switch (wire) {
        case WireFormatLite::WIRETYPE_VARINT: return in.ReadVarint64(&value.bits);
        case WireFormatLite::WIRETYPE_FIXED64: return in.ReadLittleEndian64(&value.bits);
        case WireFormatLite::WIRETYPE_FIXED32: {
            uint32_t v;
            if (!in.ReadLittleEndian32(&v)) return false;
            value.bits = v;
            return true;
        }
        case WireFormatLite::WIRETYPE_LENGTH_DELIMITED: return read_payload(in, value);
        // Group markers and unassigned wire types fail here.
        default: return false;
    }
}

}  // namespace

int tokenize(const gp::Descriptor* type, const std::string& bytes, Callback callback, void* user) {
    gp::io::CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    int values = 0;
    for (;;) {
        const uint32_t tag = in.ReadTag();
        // ReadTag gives 0 both at the end and for a bad tag; ConsumedEntireMessage tells the two
        // apart.
        if (tag == 0) return in.ConsumedEntireMessage() ? values : -1;
        const int number = static_cast<int>(WireFormatLite::GetTagFieldNumber(tag));
        const uint32_t wire = WireFormatLite::GetTagWireType(tag);
        const FieldDescriptor* field = type->FindFieldByNumber(number);
        Value value{0, nullptr, 0};
        if (!field) {
            if (!read_undeclared(in, wire, value)) return -1;
        } else if (wire == WireFormatLite::WIRETYPE_LENGTH_DELIMITED && field->is_packable()) {
            // Chosen by wire type, not by the declared packed option; a repeated scalar sent
            // unpacked falls to the last branch, one element per tag.
            uint32_t length;
            if (!in.ReadVarint32(&length)) return -1;
            // The limit makes an element that would run past the payload fail to read instead of
            // taking bytes of the next field.
            const auto limit = in.PushLimit(static_cast<int>(length));
            while (in.BytesUntilLimit() > 0) {
                if (!read_scalar(in, field->type(), value.bits)) return -1;
                callback(user, number, value);
                ++values;
            }
            in.PopLimit(limit);
            // The elements were reported one by one, so the callback below is skipped; an empty
            // payload adds no values.
            continue;
        } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_STRING ||
                   field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            if (wire != WireFormatLite::WIRETYPE_LENGTH_DELIMITED || !read_payload(in, value)) return -1;
        } else if (wire != static_cast<uint32_t>(WireFormatLite::WireTypeForFieldType(
                               static_cast<WireFormatLite::FieldType>(field->type()))) ||
                   !read_scalar(in, field->type(), value.bits)) {
            // A wire type that does not fit the declared scalar is an error, not an unknown field
            // to pass over.
            return -1;
        }
        callback(user, number, value);
        ++values;
    }
}

}  // namespace peer
