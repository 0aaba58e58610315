/*
 * Text helpers for paths and arguments, each working without shared state.
 */
#include "app/PathText.h"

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

std::string wide_to_utf8(const std::wstring& text) {
    // Three bytes per UTF-16 unit is the most UTF-8 needs; a surrogate pair takes four for its two
    // units.
    std::vector<char> buffer(3 * text.size() + 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()) + 1, buffer.data(),
                        static_cast<int>(buffer.size()), nullptr, nullptr);
    // Copies up to the first zero, so text after an embedded zero is dropped.
    return buffer.data();
}
