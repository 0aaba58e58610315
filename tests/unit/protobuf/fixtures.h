#pragma once

#include <string>

#include "extensions/protobuf/pb_schema.h"

// Bytes of a file that protoc made at build time (descriptor sets and encodings).
std::string fixture(const std::string& name);

inline PbSlice slice_of(const std::string& bytes) {
    return PbSlice{bytes.data(), static_cast<int32_t>(bytes.size())};
}

// A new environment with the named descriptor sets registered, in order.
PbEnv* env_with(std::initializer_list<const char*> sets);
