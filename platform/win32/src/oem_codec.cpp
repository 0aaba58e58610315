/*
 * Converts between code page 437 and UTF-16. Bytes below 0x80 pass straight through in both
 * directions. The upper 128 bytes are looked up by index on the way to UTF-16, and by binary
 * search in a sorted copy of the same table on the way back. Characters the code page lacks become
 * the caller's fallback byte, and a flag records that this happened.
 */
#include "unicode_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace win32::detail {

namespace {

// Code page 437 above 0x7F; the bytes below are ASCII.
constexpr std::array<char16_t, 128> upperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// (character, byte) pairs sorted by character, for the way back.
const std::array<std::pair<char16_t, unsigned char>, 128>& reverseTable() {
    // The table is built on the first call and shared from then on; the language makes this
    // one-time start safe between threads.
    static const auto table = [] {
        std::array<std::pair<char16_t, unsigned char>, 128> t{};
        for (std::size_t i = 0; i < upperHalf.size(); ++i)
            t[i] = {upperHalf[i], static_cast<unsigned char>(0x80 + i)};
        // Pairs compare by character first, which gives the order that the binary search in
        // utf16_to_oem depends on.
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

bool is_high_surrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool is_low_surrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

// Each byte gives exactly one unit, zero bytes included, so the conversion cannot fail and the
// output is as long as the input.
std::wstring oem_to_utf16(const unsigned char* bytes, std::size_t count) {
    std::wstring out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(bytes[i] < 0x80 ? static_cast<wchar_t>(bytes[i])
                                      : static_cast<wchar_t>(upperHalf[bytes[i] - 0x80]));
    return out;
}

// usedFallback is set but never cleared here, so the caller must start it at false.
std::string utf16_to_oem(const wchar_t* units, std::size_t count, char fallback, bool& usedFallback) {
    std::string out;
    out.reserve(count);
    const auto& table = reverseTable();
    for (std::size_t i = 0; i < count; ++i) {
        auto u = static_cast<std::uint32_t>(units[i]);
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        // The low half of a surrogate pair is skipped while u keeps the high half, which the table
        // does not hold. A character outside the basic plane thus costs one fallback byte, not
        // two.
        if (is_high_surrogate(u) && i + 1 < count && is_low_surrogate(static_cast<std::uint32_t>(units[i + 1])))
            ++i;
        // Table bytes start at 0x80, so a key with byte 0 sorts just before the pair of the same
        // character. For U+00E9 the search stops at (0x00E9, 0x82) and 0x82 is written.
        auto key = std::make_pair(static_cast<char16_t>(u), static_cast<unsigned char>(0));
        auto it = std::lower_bound(table.begin(), table.end(), key);
        // The range check matters where wchar_t is wider than 16 bits: the cast alone would turn
        // 0x100E9 into 0x00E9 and find a false match.
        if (u <= 0xFFFF && it != table.end() && it->first == static_cast<char16_t>(u)) {
            out.push_back(static_cast<char>(it->second));
        } else {
            usedFallback = true;
            out.push_back(fallback);
        }
    }
    return out;
}

}  // namespace win32::detail
