// libFuzzer entry: arbitrary bytes through every decoding entry point of the codec.
#include <cstddef>
#include <cstdint>

#include "fuzz_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const FuzzTarget target = fuzz_target_new();
    fuzz_feed(target, data, size);
    return 0;
}
