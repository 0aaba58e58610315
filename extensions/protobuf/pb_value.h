#pragma once

#include <cstdint>

// A text or a byte run: a pointer and a signed 32-bit length.
struct PbSlice {
    const char* data;
    int32_t length;
};

// The codec's value cell: one 64-bit integer, a double, a slice, an enum value
// (number and name) or two pointers.
union PbValue {
    uint64_t integer;
    double real;
    PbSlice slice;
    struct {
        int32_t id;
        const char* name;
    } enum_value;
    struct {
        void* first;
        void* second;
    } pointers;
};

inline uint32_t pb_low(const PbValue& v) { return static_cast<uint32_t>(v.integer); }
inline uint32_t pb_high(const PbValue& v) { return static_cast<uint32_t>(v.integer >> 32); }
inline uint64_t pb_make64(uint32_t low, uint32_t high) {
    return static_cast<uint64_t>(high) << 32 | low;
}
