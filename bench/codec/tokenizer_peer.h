#pragma once

// The peer of the callback decoder: a tokenizer over libprotobuf's CodedInputStream doing the
// same job. It reads every tag, finds the field in the run-time descriptor, reads every scalar
// (zigzag and width as the field's type says), walks every packed payload element by element,
// and hands strings, bytes and sub-messages to the callback as unparsed slices.
#include <cstddef>
#include <cstdint>
#include <string>

#include <google/protobuf/descriptor.h>

namespace peer {

// One value: a scalar's bits, or a payload's bytes (data non-null).
struct Value {
    uint64_t bits;
    const char* data;
    int length;
};

using Callback = void (*)(void* user, int number, const Value& value);

// The number of values handed over, or -1 for bytes that do not tokenize.
int tokenize(const google::protobuf::Descriptor* type, const std::string& bytes, Callback callback, void* user);

}  // namespace peer
