#pragma once

#include <cstdint>

#include "extensions/protobuf/pb_schema.h"

// How a read message stores an atom of a field that comes with the field's own wire type.
enum PbReadOpCode : uint8_t {
    kPbReadGeneral,  // no such field, a repeated one, or a type only the general path reads
    kPbReadVarint,   // kept as read, as are the next two
    kPbReadFixed64,
    kPbReadFixed32,
    kPbReadZigzag32,
    kPbReadZigzag64,
    kPbReadFloat,
    kPbReadString,
    kPbReadBytes,
    kPbReadMessage,
};

// Added to the element's code for a repeated field: its atoms that come with the element's
// wire type add one element each (packed payloads take the general path).
constexpr uint8_t kPbReadList = 0x80;
constexpr uint8_t kPbReadNoWire = 0xff;  // matches no atom: the general path decides

struct PbReadOp {
    uint8_t code;
    uint8_t wire;   // the wire type the field's own atoms travel with, else kPbReadNoWire
    int32_t index;  // the field's place
    const PbField* field;
};

// A message type's operations by field number, for the numbers below `count` (larger numbers
// take the general path).
struct PbReadTable {
    uint32_t count;
    PbReadOp ops[1];
};

const PbReadTable* pb_read_table_make(PbMessageType* type);
// The type's table, made when first asked for. Inline: every read message asks.
inline const PbReadTable* pb_read_table(PbMessageType* type) {
    return type->read_table ? type->read_table : pb_read_table_make(type);
}
