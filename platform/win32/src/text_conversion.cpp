// MultiByteToWideChar and WideCharToMultiByte for UTF-8 and the OEM code page.
// Counts of -1 take the input up to and including its terminating zero; an
// output size of 0 asks for the size needed. When the output is too small the
// whole characters that fit are written and the call fails with
// ERROR_INSUFFICIENT_BUFFER.

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

#include "unicode_codec.h"

namespace {

// UTF-8 bytes after the first of a character have the top bits 10, that is 0x80 to 0xBF.
bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool is_high_surrogate(wchar_t u) { return u >= 0xD800 && u <= 0xDBFF; }

int fail(DWORD error) {
    SetLastError(error);
    return 0;
}

// Copies `text` into the caller's buffer, or reports the size needed.
// `endsCharacter(text, n)` tells whether the first n units end on a character boundary.
template <typename Text, typename Unit, typename Boundary>
int deliver(const Text& text, Unit* out, int capacity, Boundary endsCharacter) {
    // Sizes are returned as int, so a longer text could not be reported.
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) return fail(ERROR_INSUFFICIENT_BUFFER);
    int needed = static_cast<int>(text.size());
    // Returns before out is touched, since it may be null when only the size is asked for.
    if (capacity == 0) return needed;
    if (needed <= capacity) {
        // No terminator is added: the output ends in a zero only if the input count covered one.
        std::memcpy(out, text.data(), text.size() * sizeof(Unit));
        return needed;
    }
    // Steps back from the full capacity to the last character boundary, so the caller never gets
    // half a character. This can go down to 0 units.
    std::size_t fit = static_cast<std::size_t>(capacity);
    while (fit > 0 && !endsCharacter(text, fit)) --fit;
    std::memcpy(out, text.data(), fit * sizeof(Unit));
    return fail(ERROR_INSUFFICIENT_BUFFER);
}

}  // namespace

extern "C" int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH multiByte, int multiByteCount,
                                          LPWSTR wide, int wideCount) {
    // A capacity of 0 may come with a null output, since it only asks for the size; the input may
    // never be null or empty.
    if (!multiByte || multiByteCount == 0 || multiByteCount < -1 || wideCount < 0 || (wideCount > 0 && !wide))
        return fail(ERROR_INVALID_PARAMETER);
    // With -1 the terminator is converted like any other character, so "abc" counts as 4.
    std::size_t count = multiByteCount == -1 ? std::strlen(multiByte) + 1 : static_cast<std::size_t>(multiByteCount);
    const auto* bytes = reinterpret_cast<const unsigned char*>(multiByte);

    std::wstring text;
    switch (codePage) {
    case CP_UTF8: {
        if (flags & ~static_cast<DWORD>(MB_ERR_INVALID_CHARS)) return fail(ERROR_INVALID_FLAGS);
        bool invalid = false;
        text = win32::detail::utf8_to_utf16(bytes, count, invalid);
        // Without the flag, invalid bytes are no error and the text is delivered as the decoder
        // produced it.
        if (invalid && (flags & MB_ERR_INVALID_CHARS)) return fail(ERROR_NO_UNICODE_TRANSLATION);
        break;
    }
    case CP_OEMCP:
        // MB_ERR_INVALID_CHARS is accepted but changes nothing, because each byte has a character
        // in this code page.
        if (flags & ~static_cast<DWORD>(MB_PRECOMPOSED | MB_ERR_INVALID_CHARS)) return fail(ERROR_INVALID_FLAGS);
        text = win32::detail::oem_to_utf16(bytes, count);
        break;
    default:
        return fail(ERROR_INVALID_PARAMETER);
    }
    // A cut just after a high surrogate would part it from its low half. For "a" and one pair with
    // room for 2, the second unit is a high surrogate, so only "a" is written.
    return deliver(text, wide, wideCount,
                   [](const std::wstring& t, std::size_t n) { return !is_high_surrogate(t[n - 1]); });
}

extern "C" int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wide, int wideCount,
                                          LPSTR multiByte, int multiByteCount, LPCCH defaultChar,
                                          LPBOOL usedDefaultChar) {
    if (!wide || wideCount == 0 || wideCount < -1 || multiByteCount < 0 || (multiByteCount > 0 && !multiByte))
        return fail(ERROR_INVALID_PARAMETER);
    std::size_t count = wideCount == -1 ? std::wcslen(wide) + 1 : static_cast<std::size_t>(wideCount);

    std::string text;
    switch (codePage) {
    case CP_UTF8: {
        // A fallback character has no place in UTF-8, so asking for one is an error even if it
        // would never be used.
        if (defaultChar || usedDefaultChar) return fail(ERROR_INVALID_PARAMETER);
        if (flags & ~static_cast<DWORD>(WC_ERR_INVALID_CHARS)) return fail(ERROR_INVALID_FLAGS);
        bool invalid = false;
        text = win32::detail::utf16_to_utf8(wide, count, invalid);
        if (invalid && (flags & WC_ERR_INVALID_CHARS)) return fail(ERROR_NO_UNICODE_TRANSLATION);
        break;
    }
    case CP_OEMCP: {
        if (flags != 0) return fail(ERROR_INVALID_FLAGS);
        bool used = false;
        // Only the first byte of defaultChar is used, and '?' stands in when none is given.
        text = win32::detail::utf16_to_oem(wide, count, defaultChar ? *defaultChar : '?', used);
        // Set before delivery, so the caller also learns of a fallback when asking for the size or
        // when the buffer is too small.
        if (usedDefaultChar) *usedDefaultChar = used ? TRUE : FALSE;
        break;
    }
    default:
        return fail(ERROR_INVALID_PARAMETER);
    }
    bool utf8 = codePage == CP_UTF8;
    // The byte at n is the first one left out; if it is a continuation byte, the cut falls inside
    // a character. For 61 C3 A9 with room for 2, that byte is A9, so the cut moves back to 1 and
    // only 61 is written. OEM text has one byte for each character and may be cut anywhere.
    return deliver(text, multiByte, multiByteCount, [utf8](const std::string& t, std::size_t n) {
        return !utf8 || n == t.size() || !is_utf8_continuation(t[n]);
    });
}
