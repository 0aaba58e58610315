/*
 * Turns a message type's fields into an array indexed by field number, so that a reader can pick
 * how to store an atom without a map lookup. One pass over the fields by name finds the array's
 * length, then each number below it is looked up and given its operation. The type keeps the
 * result until it is finalized again or freed.
 */
#include "extensions/protobuf/pb_rmessage_table.h"

#include <cstddef>

namespace {

// Field numbers from twice the field count plus this on take the general path, so that a type
// with a few far-flung numbers keeps a small table.
constexpr int32_t kSpareNumbers = 32;

struct Extent {
    int32_t limit;
    uint32_t count;
};

void widen(void* value, void* argument) {
    const auto* field = static_cast<const PbField*>(value);
    auto* extent = static_cast<Extent*>(argument);
    if (field->number >= 0 && field->number < extent->limit && static_cast<uint32_t>(field->number) >= extent->count) {
        extent->count = static_cast<uint32_t>(field->number) + 1;
    }
}

// The types picked out first need handling their wire type does not reveal: sint32 travels as a
// varint but is zigzag-coded. Groups and unknown types have wire type -1 and end up general.
PbReadOpCode element_code(const PbField* field) {
    switch (field->type) {
        case kPbString: return kPbReadString;
        case kPbBytes: return kPbReadBytes;
        case kPbMessage: return kPbReadMessage;
        case kPbFloat: return kPbReadFloat;
        case kPbSint32: return kPbReadZigzag32;
        case kPbSint64: return kPbReadZigzag64;
        default: break;
    }
    switch (pb_type_wire(field->type)) {
        case kPbWireVarint: return kPbReadVarint;
        case kPbWireFixed64: return kPbReadFixed64;
        case kPbWireFixed32: return kPbReadFixed32;
        default: return kPbReadGeneral;
    }
}

uint8_t code_of(const PbField* field) {
    const PbReadOpCode code = element_code(field);
    // The general code never gets the list flag, so comparing with kPbReadGeneral stays enough to
    // detect it; a repeated sint32 becomes 4 + 0x80 = 0x84.
    return code != kPbReadGeneral && field->label >= kPbRepeated ? code + kPbReadList : code;
}

}  // namespace

const PbReadTable* pb_read_table_make(PbMessageType* type) {
    // Three fields give a limit of 38: numbered 1, 2 and 1000, they make a table of 3 entries, and
    // 1000 stays outside.
    Extent extent{2 * type->field_count + kSpareNumbers, 0};
    pb_namemap_each_with(type->by_name, widen, &extent);
    auto* table = static_cast<PbReadTable*>(
        pb_malloc(offsetof(PbReadTable, ops) + sizeof(PbReadOp) * (extent.count ? extent.count : 1)));
    table->count = extent.count;
    for (uint32_t number = 0; number < extent.count; ++number) {
        const PbField* field = pb_message_field_by_number(type, static_cast<int32_t>(number));
        const uint8_t code = field ? code_of(field) : static_cast<uint8_t>(kPbReadGeneral);
        table->ops[number] = PbReadOp{code, code == kPbReadGeneral ? kPbReadNoWire : static_cast<uint8_t>(pb_type_wire(field->type)),
                                      field ? field->index : 0, field};
    }
    type->read_table = table;
    return table;
}
