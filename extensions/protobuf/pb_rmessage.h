#pragma once

#include <cstddef>
#include <cstdint>

#include "extensions/protobuf/pb_array.h"
#include "extensions/protobuf/pb_schema.h"

// A message decoded into a heap, answering queries by field name afterwards.
struct PbReadMessage {
    PbMessageType* type;
    PbNameMap* values;  // field name to value record; null when the message had no fields
    PbHeap* heap;
    bool owns_heap;     // true only for messages made by pb_rmessage_new
};

// Called for every value in wire order: kind (plus 128 for repeated and packed fields), the
// referenced type name for messages and enums (else the kind's name), the value, the field
// number and the field name (null for fields the type does not declare).
using PbDecodeCallback = void (*)(void* user, int kind, const char* type_name, const PbValue* value,
                                  int32_t number, const char* field_name);

// The number of atoms read, 0 for an empty buffer, negative on failure.
int pb_decode(PbEnv* env, const char* type_name, PbSlice buffer, PbDecodeCallback callback, void* user);
// Appends the elements of a packed payload; their count, or -1.
int pb_unpack_packed(const uint8_t* payload, std::size_t length, int32_t type, PbArray* array);

// Nesting deeper than this fails to decode (the sub-message is treated as undecodable).
constexpr int kPbMaxDepth = 100;

// With copy_input the read message keeps its own copy of the buffer, so the caller's bytes
// need not outlive it.
PbReadMessage* pb_rmessage_new(PbEnv* env, const char* type_name, PbSlice buffer, bool copy_input = false);
void pb_rmessage_delete(PbReadMessage* message);

uint32_t pb_rmessage_integer(PbReadMessage* message, const char* key, int index, uint32_t* high);
double pb_rmessage_real(PbReadMessage* message, const char* key, int index);
const char* pb_rmessage_string(PbReadMessage* message, const char* key, int index, int* length);
PbReadMessage* pb_rmessage_message(PbReadMessage* message, const char* key, int index);
int pb_rmessage_size(PbReadMessage* message, const char* key);

// The shared empty message of a type, answering defaults; freed with the environment.
PbReadMessage* pb_message_default(PbMessageType* type);
