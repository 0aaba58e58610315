#include "app/PathText.h"

#include <sstream>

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
