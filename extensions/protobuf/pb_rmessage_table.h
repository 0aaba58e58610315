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

// The type's table, made when first asked for.
const PbReadTable* pb_read_table(PbMessageType* type);
