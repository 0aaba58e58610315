#pragma once

#include <cstddef>
#include <string>

namespace win32::detail {

// UTF-8 bytes to UTF-16 units. Each ill-formed subsequence becomes one U+FFFD
// and sets `invalid`.
std::wstring utf8_to_utf16(const unsigned char* bytes, std::size_t count, bool& invalid);

// UTF-16 units to UTF-8 bytes. Each unpaired surrogate becomes U+FFFD and sets `invalid`.
std::string utf16_to_utf8(const wchar_t* units, std::size_t count, bool& invalid);

// Code page 437: every byte has a character; characters outside it become
// `fallback` and set `usedFallback` (a surrogate pair counts as one character).
std::wstring oem_to_utf16(const unsigned char* bytes, std::size_t count);
std::string utf16_to_oem(const wchar_t* units, std::size_t count, char fallback, bool& usedFallback);

}  // namespace win32::detail
