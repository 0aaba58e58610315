/*
 * Converts text between UTF-8 and UTF-16 by way of single code points: each decoder loop assembles
 * one code point and hands it to the append helper of the other encoding. Ill-formed input never
 * stops a conversion; U+FFFD takes its place and the loop goes on. The `invalid` flag is only ever
 * raised, so the caller must clear it beforehand and can let it gather over several calls.
 */
#include "unicode_codec.h"

#include <cstdint>

namespace win32::detail {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Above U+FFFF the 20 bits left after subtracting 0x10000 are split into two halves of ten:
// U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00.
void append_utf16(std::wstring& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<wchar_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Expects a code point up to U+10FFFF that is no surrogate; both are settled by the caller. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The allowed range of the second byte of a sequence led by `lead`, so that
// overlong forms, encoded surrogates and values above U+10FFFF are refused
// at the first byte where they become ill-formed.
bool second_byte_fits(unsigned char lead, unsigned char second) {
    unsigned char low = 0x80, high = 0xBF;
    // E0 80 to E0 9F would spell values below U+0800, ED A0 and up the surrogates, F0 80 to F0 8F
    // values below U+10000, and F4 90 and up values past U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    return second >= low && second <= high;
}

}  // namespace

std::wstring utf8_to_utf16(const unsigned char* bytes, std::size_t count, bool& invalid) {
    std::wstring out;
    // Enough for any input: a unit uses up at least one byte, and a four-byte sequence yields just
    // two units.
    out.reserve(count);
    std::size_t i = 0;
    while (i < count) {
        unsigned char lead = bytes[i];
        if (lead < 0x80) {
            out.push_back(static_cast<wchar_t>(lead));
            ++i;
            continue;
        }
        int trail;
        char32_t cp;
        // C0 and C1 could only lead overlong forms, so they fall to the last branch along with
        // stray continuation bytes and F5 to FF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trail = 2;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trail = 3;
            cp = lead & 0x07;
        } else {
            invalid = true;
            append_utf16(out, replacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int taken = 0;
        for (; taken < trail && j < count; ++taken, ++j) {
            unsigned char b = bytes[j];
            bool fits = taken == 0 ? second_byte_fits(lead, b) : (b & 0xC0) == 0x80;
            // The byte that does not fit is left at j and is read again as a possible lead: E2 82
            // 41 gives one U+FFFD and then "A".
            if (!fits) break;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (taken == trail) {
            append_utf16(out, cp);
        } else {
            // The maximal well-formed prefix counts as one ill-formed sequence.
            invalid = true;
            append_utf16(out, replacement);
        }
        i = j;
    }
    return out;
}

std::string utf16_to_utf8(const wchar_t* units, std::size_t count, bool& invalid) {
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto u = static_cast<std::uint32_t>(units[i]);
        // The bound check keeps a high surrogate at the very end from reading past the input; it
        // is then treated as unpaired.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count) {
            auto next = static_cast<std::uint32_t>(units[i + 1]);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
                append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        // Unpaired surrogates, and values that are no UTF-16 unit at all.
        if ((u >= 0xD800 && u <= 0xDFFF) || u > 0xFFFF) {
            invalid = true;
            u = replacement;
        }
        append_utf8(out, u);
    }
    return out;
}

}  // namespace win32::detail
