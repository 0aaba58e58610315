/*
 * Edits the text in place, from left to right.
 */
#include "lib/runtime/replace_all.h"

std::string& replace_all(std::string& text, const std::string& from, const std::string& to) {
    // An empty `from` would match everywhere and never finish.
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
