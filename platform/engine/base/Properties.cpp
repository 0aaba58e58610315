/*
 * Reads a properties file into a tree of namespaces and answers lookups on it. The text is first
 * cut into trimmed lines, then parse walks them recursively, with all levels sharing one position,
 * so a child resumes where its parent stopped and the parent continues after the child's closing
 * brace. Any malformed line fails the whole load. The finished tree is not changed by lookups, and
 * returned pointers last as long as the tree.
 */
#include "engine/base/Properties.h"

#include <sstream>

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Counts nested namespaces too, since each one is a Properties object.
int live = 0;

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The lines without comments and blanks; a "{" is a line of its own.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line.substr(0, line.find("//")));
        const auto brace = line.find('{');
        if (brace != std::string::npos && brace > 0) {
            // "material box {" becomes "material box" and "{". Text after the brace stays on the
            // brace's line, which parse then does not accept as an opening brace.
            lines.push_back(trim(line.substr(0, brace)));
            line = trim(line.substr(brace));
        }
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace

Properties::Properties() { ++live; }
Properties::~Properties() { --live; }
int Properties::liveCount() { return live; }

Properties* Properties::createNonRefCounted(const std::string& url) {
    const Data data = FileUtils::getInstance()->getDataFromFile(url);
    if (data.isNull()) return nullptr;
    // Frees the partly built tree when parsing fails.
    std::unique_ptr<Properties> root(new Properties());
    std::size_t next = 0;
    if (!root->parse(lines_of(data.toString()), &next, 0)) return nullptr;
    return root.release();
}

// Reads up to this namespace's closing brace (the end, at depth 0). Deeper
// nesting than any file needs is read as malformed, so no file exhausts the stack.
bool Properties::parse(const std::vector<std::string>& lines, std::size_t* next, int depth) {
    constexpr int kMaxDepth = 64;
    const bool topLevel = depth == 0;
    while (*next < lines.size()) {
        const std::string& line = lines[(*next)++];
        // A closing brace ends a nested namespace, but at the top level there is nothing to close,
        // so the file is malformed.
        if (line == "}") return !topLevel;
        if (line == "{") return false;
        const auto equals = line.find('=');
        if (equals != std::string::npos) {
            // Only the first "=" splits, so "a = b = c" gives the name "a" and the value "b = c".
            const std::string name = trim(line.substr(0, equals));
            if (name.empty() || name.find(' ') != std::string::npos) return false;
            _properties.emplace_back(name, trim(line.substr(equals + 1)));
            continue;
        }
        // A namespace header: "name [id]", then "{".
        if (*next >= lines.size() || lines[*next] != "{") return false;
        ++*next;
        std::unique_ptr<Properties> child(new Properties());
        std::istringstream words(line);
        std::string extra;
        // The id may be missing and then stays empty; a third word is an error.
        words >> child->_namespace >> child->_id;
        if (words >> extra) return false;
        if (depth == kMaxDepth || !child->parse(lines, next, depth + 1)) return false;
        _namespaces.push_back(std::move(child));
    }
    // Running out of lines is the normal end only at the top level; deeper down a closing brace is
    // missing.
    return topLevel;
}

Properties* Properties::getNamespace(const char* id, bool searchNames, bool recurse) const {
    if (!id) return nullptr;
    // All direct children are tried before any is searched in depth, so a near match wins over a
    // deeper one that comes earlier in the file.
    for (const auto& child : _namespaces)
        if ((searchNames ? child->_namespace : child->_id) == id) return child.get();
    if (recurse)
        for (const auto& child : _namespaces)
            if (Properties* found = child->getNamespace(id, searchNames, true)) return found;
    return nullptr;
}

const char* Properties::getString(const char* name, const char* defaultValue) const {
    if (!name) return defaultValue;
    // With duplicate names, the first in the file wins.
    for (const auto& property : _properties)
        if (property.first == name) return property.second.c_str();
    return defaultValue;
}

// A property with an empty value still exists, because only an absent one gives null.
bool Properties::exists(const char* name) const { return name && getString(name) != nullptr; }

}  // namespace engine
