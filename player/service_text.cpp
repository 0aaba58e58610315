/*
 * Converts text between UTF-8 and UTF-16 in two passes: a call without a buffer returns the size,
 * and a second one fills a string of just that size. Empty input and a failed conversion both give
 * an empty string.
 */
#include "player/service_text.h"

#include <windows.h>

namespace player {

std::wstring wide_from_utf8(const std::string& text) {
    // Win32 reports a zero length as an error, so empty text is answered beforehand.
    if (text.empty()) return std::wstring();
    const int size = static_cast<int>(text.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    if (units <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), units);
    return wide;
}

std::string utf8_from_wide(const wchar_t* text, std::size_t length) {
    if (length == 0) return std::string();
    const int size = static_cast<int>(length);
    // Sizes differ between the encodings: one UTF-16 unit for é needs two bytes.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return std::string();
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, size, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

}  // namespace player
