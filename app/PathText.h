#pragma once

#include <string>
#include <vector>

// Replaces every '/' and every '\' of the path, in place, with the separator.
void convert_path_separators(std::string& path, char separator = '\\');

// The parts of the text between delimiters, as the standard line reader gives
// them: empty parts between two delimiters remain; a delimiter at the end adds
// no empty last part.
std::vector<std::string> split_at(const std::string& text, char delimiter);

// The UTF-8 form of a UTF-16 text: on this platform the narrow text of paths
// and arguments.
std::string wide_to_utf8(const std::wstring& text);
