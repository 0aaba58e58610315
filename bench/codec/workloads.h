#pragma once

// The benchmark's messages, filled through libprotobuf's generated code; the medium one also
// through the codec's writer with the same values.
#include <cstddef>

#include "codec_bench.pb.h"

struct PbWriteMessage;

namespace workloads {

void fill_small(bench::Small& m);
void fill_medium(bench::Medium& m);
void fill_packed(bench::Packed& m, int count);
void fill_strings(bench::Strings& m);
// The first `fields` of the 24 fields, each with a value that is not its default.
void fill_wide(bench::Wide& m, int fields);
// Records until the encoding is about `bytes` long.
void fill_stream(bench::Stream& m, std::size_t bytes);

// The values of fill_medium through the codec's writer.
void write_medium(PbWriteMessage* w);

}  // namespace workloads
