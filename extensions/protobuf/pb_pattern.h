#pragma once

#include <cstddef>
#include <cstdint>

#include "extensions/protobuf/pb_array.h"
#include "extensions/protobuf/pb_schema.h"

// Slot types of a pattern record, by the code of their format letter.
enum PbSlotType : int32_t {
    kPbSlotInt32 = 1,        // %d
    kPbSlotInt64 = 2,        // %D
    kPbSlotDouble = 3,       // %F
    kPbSlotFloat = 4,        // %f
    kPbSlotBool = 6,         // %b
    kPbSlotInt8 = 7,         // %c
    kPbSlotInt16 = 8,        // %h
    kPbSlotArray = 9,        // %a (a PbArray without heap)
    kPbSlotSlice = 10,       // %s (a PbSlice)
    kPbSlotPackedArray = 11, // %a on a packed field
};

// Size and alignment of a slot in a record laid out by an at-sign format.
std::size_t pb_slot_size(int32_t slot_type);
std::size_t pb_slot_align(int32_t slot_type);

struct PbPatternEntry {
    int32_t number;
    std::size_t offset;
    int32_t type;
    int32_t slot_type;
    int32_t label;
    PbValue default_value;
};

struct PbPattern {
    PbEnv* env;
    int count;
    std::size_t record_size;  // bytes a record needs to hold every slot
    PbPatternEntry* entries;  // sorted by field number
};

// Packing results below zero.
constexpr int kPbPackNoRoom = -1;   // the output is too small: grow it and try again
constexpr int kPbPackInvalid = -2;  // a value cannot be encoded: retrying cannot help

// Without a leading '@' the format's slots lie at the given offsets, one per pair.
PbPattern* pb_pattern_new(PbEnv* env, const char* type_name, const char* format,
                          const std::size_t* offsets = nullptr, int offset_count = 0);
// A pattern from ready entries (used where no schema names are looked up).
PbPattern* pb_pattern_from_entries(PbEnv* env, const PbPatternEntry* entries, int count);
// Encodes the record into output (data writable, length its capacity): the bytes still free,
// with output->length set to the bytes written, or a negative result above.
int pb_pattern_pack(const PbPattern* pattern, const void* record, PbSlice* output);
int pb_pattern_unpack(const PbPattern* pattern, PbSlice input, void* record);
void pb_pattern_release_arrays(const PbPattern* pattern, void* record);
void pb_pattern_delete(PbPattern* pattern);
