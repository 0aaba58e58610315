#pragma once

#include "extensions/protobuf/pb_value.h"

// The descriptor schema every environment starts with, encoded in the codec's compact file
// record. The bytes live for the whole process: names point into them.
PbSlice pb_descriptor_schema_data();
