#include "app/PathText.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include <windows.h>

void convert_path_separators(std::string& path, char separator) {
    for (char& c : path)
        if (c == '/' || c == '\\') c = separator;
}

std::vector<std::string> split_at(const std::string& text, char delimiter) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    std::string part;
    while (std::getline(stream, part, delimiter)) parts.push_back(part);
    return parts;
}

std::string narrow_for_locale(const std::wstring& text) {
    const std::size_t length = std::wcstombs(nullptr, text.c_str(), 0);
    if (length == static_cast<std::size_t>(-1)) return std::string();
    std::string narrow(length + 1, '\0');
    std::wcstombs(narrow.data(), text.c_str(), narrow.size());
    narrow.resize(length);
    return narrow;
}

std::string wide_to_utf8(const std::wstring& text) {
    std::vector<char> buffer(3 * text.size() + 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()) + 1, buffer.data(),
                        static_cast<int>(buffer.size()), nullptr, nullptr);
    return buffer.data();
}
