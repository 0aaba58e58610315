/*
 * Keeps user settings as text under string keys and stores them in one XML file. The constructor
 * loads the file once; after that getters and setters work only on the values in memory, and flush
 * writes them all back. Typed setters turn the value into text and typed getters parse it again,
 * so a key has no type of its own. Changes not flushed are lost with the instance.
 */
#include "engine/base/UserDefault.h"

#include <cstdio>
#include <cstdlib>

#include <tinyxml2.h>

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr char kRoot[] = "userDefaultRoot";
constexpr char kItem[] = "item";
constexpr char kKey[] = "key";

UserDefault* instance = nullptr;

// Remembered after the first lookup; an empty path means not looked up yet.
std::string& xml_path() {
    static std::string path;
    return path;
}

std::string number_text(double value) {
    char text[32];
    // 17 significant digits are enough to read back exactly the same double, so 0.1 is stored as
    // 0.10000000000000001. The longest result, such as -1.7976931348623157e+308, has 24 characters
    // and fits the buffer.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!instance) instance = new UserDefault();
    return instance;
}

void UserDefault::resetInstance() {
    // Does not flush, and leaves pointers from earlier getInstance() calls dangling. The path is
    // cleared too, so the next instance asks for the writable path again.
    delete instance;
    instance = nullptr;
    xml_path().clear();
}

const std::string& UserDefault::getXMLFilePath() {
    if (xml_path().empty()) xml_path() = FileUtils::getInstance()->getWritablePath() + "UserDefault.xml";
    return xml_path();
}

// Keys are attribute values, so any text is a key, not only an XML name.
UserDefault::UserDefault() {
    tinyxml2::XMLDocument document;
    // A missing or unreadable file leaves the store empty, and getters then return their defaults.
    if (document.LoadFile(getXMLFilePath().c_str()) != tinyxml2::XML_SUCCESS) return;
    const tinyxml2::XMLElement* root = document.FirstChildElement(kRoot);
    if (!root) return;
    for (const tinyxml2::XMLElement* item = root->FirstChildElement(kItem); item;
         item = item->NextSiblingElement(kItem)) {
        const char* key = item->Attribute(kKey);
        const char* text = item->GetText();
        // An element without text gives null here, so an empty string survives saving and loading.
        // Of items with the same key, the last wins.
        if (key) _values[key] = text ? text : "";
    }
}

const std::string* UserDefault::find(const char* key) const {
    if (!key) return nullptr;
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    const std::string* value = find(key);
    // The default applies only to an absent key; a stored text other than "true", even "1", reads
    // as false.
    return value ? *value == "true" : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    const std::string* value = find(key);
    // Parsing stops at the first character that does not fit, so "12.5" reads as 12, and text
    // without a leading number gives 0, not the default.
    return value ? std::atoi(value->c_str()) : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) const {
    const std::string* value = find(key);
    return value ? std::strtof(value->c_str(), nullptr) : defaultValue;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) const {
    const std::string* value = find(key);
    return value ? std::strtod(value->c_str(), nullptr) : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    const std::string* value = find(key);
    return value ? *value : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) { setStringForKey(key, value ? "true" : "false"); }
void UserDefault::setIntegerForKey(const char* key, int value) { setStringForKey(key, std::to_string(value)); }
void UserDefault::setFloatForKey(const char* key, float value) { setStringForKey(key, number_text(value)); }
void UserDefault::setDoubleForKey(const char* key, double value) { setStringForKey(key, number_text(value)); }

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    // The other setters end here too, so a null key is ignored for every type.
    if (key) _values[key] = value;
}

bool UserDefault::flush() {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    // The document owns the nodes it makes and frees them when it goes out of scope.
    tinyxml2::XMLElement* root = document.NewElement(kRoot);
    document.InsertEndChild(root);
    for (const auto& entry : _values) {
        tinyxml2::XMLElement* item = document.NewElement(kItem);
        item->SetAttribute(kKey, entry.first.c_str());
        item->SetText(entry.second.c_str());
        root->InsertEndChild(item);
    }
    return document.SaveFile(getXMLFilePath().c_str()) == tinyxml2::XML_SUCCESS;
}

}  // namespace engine
