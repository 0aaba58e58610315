#pragma once

#include <cstddef>
#include <cstdint>

#include "extensions/protobuf/pb_array.h"
#include "extensions/protobuf/pb_schema.h"

// A message being encoded field by field. Scalars go straight into the buffer; packed values
// and sub-messages are collected and appended when the buffer is completed.
struct PbWriteMessage {
    PbMessageType* type;
    uint8_t* start;
    uint8_t* pos;
    uint8_t* end;
    PbArray subs;       // (sub write message, field) pairs in creation order
    PbNameMap* packed;  // field name to its collected values, made on the first packed value
    const PbField* last_packed_field;  // the field whose entry the last packed value went to
    void* last_packed_entry;
    PbHeap* heap;       // shared by a top-level message and all its sub-messages
    bool top_level;
    void* user;         // the embedding layer's own data for the message, null when made
};

PbWriteMessage* pb_wmessage_new(PbEnv* env, const char* type_name);
PbWriteMessage* pb_wmessage_new_of(PbMessageType* type);
// Deletes the heap of a top-level write message; sub-messages are left alone.
void pb_wmessage_delete(PbWriteMessage* message);
int pb_wmessage_integer(PbWriteMessage* message, const char* key, uint32_t low, uint32_t high);
int pb_wmessage_real(PbWriteMessage* message, const char* key, double value);
// A length of 0 or less stands for a zero-terminated text of strlen minus the length bytes.
int pb_wmessage_string(PbWriteMessage* message, const char* key, const char* text, int length);
PbWriteMessage* pb_wmessage_message(PbWriteMessage* message, const char* key);
// The same for a field of the message's type that the caller found.
int pb_wmessage_integer_field(PbWriteMessage* message, const PbField* field, uint32_t low, uint32_t high);
int pb_wmessage_real_field(PbWriteMessage* message, const PbField* field, double value);
int pb_wmessage_string_field(PbWriteMessage* message, const PbField* field, const char* text, int length);
PbWriteMessage* pb_wmessage_message_field(PbWriteMessage* message, const PbField* field);
// Appends the packed fields and the sub-messages and returns the encoded bytes. Every call
// appends again: a message is meant to be completed once.
PbSlice pb_wmessage_buffer(PbWriteMessage* message);
