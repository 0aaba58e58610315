#pragma once

#include <cstddef>
#include <cstdint>

#include "extensions/protobuf/pb_pattern.h"

// An environment with the schema of all field types and a pattern over most of them.
struct FuzzTarget {
    PbEnv* env;
    PbPattern* pattern;
};

FuzzTarget fuzz_target_new();
void fuzz_target_delete(FuzzTarget target);

// One input through every decoding entry point: atom cutting, the callback decoder, read
// messages with every query, pattern unpacking (and packing what unpacked), registration.
void fuzz_feed(const FuzzTarget& target, const uint8_t* bytes, std::size_t size);
