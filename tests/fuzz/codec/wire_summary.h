#pragma once

// What the wire of one message holds per declared field, read with libprotobuf's own
// stream: how often each field occurs, whether one came with an encoding other than its
// declared one, and the payloads of sub-message fields, so that the comparison can leave
// out what the codec settles differently on purpose.
#include <map>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

struct FieldWire {
    int count = 0;
    bool foreign_encoding = false;  // a wire type other than the declared one (packed or not)
    std::vector<std::string> payloads;  // of a message field, in wire order
};

struct WireSummary {
    // What the codec's wire reading refuses by design, at any depth it decodes: groups, and
    // keys of 2^32 or more (libprotobuf cuts those to 32 bits).
    bool refused = false;
    std::map<int, FieldWire> fields;
};

// The summary of bytes that libprotobuf parses as the type.
WireSummary summarize(const google::protobuf::Descriptor* type, const std::string& bytes);
