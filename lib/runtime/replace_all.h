#pragma once

#include <string>

// Replaces every occurrence of `from` in the text, searching on after each
// inserted `to`; returns the text.
std::string& replace_all(std::string& text, const std::string& from, const std::string& to);
