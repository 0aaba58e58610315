/*
 * Parses an XML property list into the boxed engine types. createWithContentsOfFile() checks the
 * document and its root, then read_array() and read_dictionary() call read_value() for their
 * items, which calls them back for nested containers. An item that gives null is left out of its
 * container, and the rest is still read.
 */
#include <cstdlib>
#include <cstring>

#include <tinyxml2.h>

#include "engine/deprecated/Array.h"
#include "engine/deprecated/Bool.h"
#include "engine/deprecated/Dictionary.h"
#include "engine/deprecated/Double.h"
#include "engine/deprecated/Integer.h"
#include "engine/deprecated/String.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Nesting deeper than this is taken for a hostile file, not a property list.
constexpr int kMaxDepth = 64;

const char* text_of(const tinyxml2::XMLElement* element) {
    // GetText() gives null for an element without text, which neither strtol() nor a std::string
    // accepts.
    const char* text = element->GetText();
    return text ? text : "";
}

Ref* read_value(const tinyxml2::XMLElement* element, int depth);

__Array* read_array(const tinyxml2::XMLElement* element, int depth) {
    __Array* array = __Array::create();
    for (const auto* item = element->FirstChildElement(); item; item = item->NextSiblingElement())
        if (Ref* value = read_value(item, depth + 1)) array->addObject(value);
    return array;
}

// Keys and values alternate; a key without a value is dropped.
__Dictionary* read_dictionary(const tinyxml2::XMLElement* element, int depth) {
    __Dictionary* dictionary = __Dictionary::create();
    for (const auto* key = element->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const auto* item = key->NextSiblingElement();
        // With key a, key b, string x, a is skipped here and b gets x on the next round.
        if (!item || std::strcmp(item->Name(), "key") == 0) continue;
        // A repeated key keeps its first place but takes the last value.
        if (Ref* value = read_value(item, depth + 1)) dictionary->setObject(value, text_of(key));
    }
    return dictionary;
}

Ref* read_value(const tinyxml2::XMLElement* element, int depth) {
    // The root array has depth 0 and its items 1, so a container at depth 64 is still made but
    // stays empty.
    if (depth > kMaxDepth) return nullptr;
    const char* name = element->Name();
    if (std::strcmp(name, "string") == 0) return __String::create(text_of(element));
    // Text that does not start with a number gives 0, here and for a real.
    if (std::strcmp(name, "integer") == 0)
        return __Integer::create(static_cast<int>(std::strtol(text_of(element), nullptr, 10)));
    if (std::strcmp(name, "real") == 0) return __Double::create(std::strtod(text_of(element), nullptr));
    if (std::strcmp(name, "true") == 0) return __Bool::create(true);
    if (std::strcmp(name, "false") == 0) return __Bool::create(false);
    if (std::strcmp(name, "array") == 0) return read_array(element, depth);
    if (std::strcmp(name, "dict") == 0) return read_dictionary(element, depth);
    return nullptr;
}

}  // namespace

__Array* __Array::createWithContentsOfFile(const std::string& fileName) {
    const std::string content = FileUtils::getInstance()->getStringFromFile(fileName);
    if (content.empty()) return nullptr;
    tinyxml2::XMLDocument document;
    if (document.Parse(content.data(), content.size()) != tinyxml2::XML_SUCCESS) return nullptr;
    const tinyxml2::XMLElement* plist = document.FirstChildElement("plist");
    // Only the first element under plist counts as the root.
    const tinyxml2::XMLElement* root = plist ? plist->FirstChildElement() : nullptr;
    if (!root || std::strcmp(root->Name(), "array") != 0) return nullptr;
    return read_array(root, 0);
}

}  // namespace engine
