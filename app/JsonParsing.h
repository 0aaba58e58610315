#pragma once

#include <string>

#include <rapidjson/document.h>

// Parses the whole text into the document with the default flags, iteratively,
// so that deeply nested input cannot exhaust the stack. False on a parse error
// (the code is in the document).
inline bool parse_json(rapidjson::Document& document, const std::string& text) {
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !document.HasParseError();
}
