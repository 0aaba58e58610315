#pragma once

#include <cstddef>
#include <string>

namespace player {

// Texts cross the services' interfaces as UTF-8 and reach Win32 as UTF-16.
std::wstring wide_from_utf8(const std::string& text);
std::string utf8_from_wide(const wchar_t* text, std::size_t length);
inline std::string utf8_from_wide(const std::wstring& text) { return utf8_from_wide(text.data(), text.size()); }

}  // namespace player
