/*
 * Multiplies two ints in 64 bits, where the product cannot overflow, and divides with rounding; -1
 * answers a zero divisor or a result outside int, and is also an ordinary result.
 */
#include <windows.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

extern "C" int WINAPI MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    // Half the divisor is added to the magnitude, so halves round away from zero: 5 * 1 / 2 gives
    // (5 + 1) / 2 = 3, and -5 * 1 / 2 gives -3.
    const std::int64_t magnitude = (product < 0 ? -product : product) + std::llabs(denominator) / 2;
    std::int64_t result = magnitude / std::llabs(denominator);
    if ((product < 0) != (denominator < 0)) result = -result;
    return result < INT_MIN || result > INT_MAX ? -1 : static_cast<int>(result);
}
