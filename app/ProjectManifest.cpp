/*
 * Reads the project's JSON settings into one shared object, which getInstance() creates and fills
 * from "config.json" on first use. loadManifest parses the text, then hands "init_cfg" to
 * applyInitialSettings and "simulator_screen_size" to appendScreenSizes. Each value is taken only
 * if it is present with the expected type; otherwise the earlier value stays, so a partial file is
 * accepted.
 */
#include "app/ProjectManifest.h"

#include <cstdint>

#include <rapidjson/error/en.h>

#include "app/JsonParsing.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

ProjectManifest*& instance() {
    static ProjectManifest* manifest = nullptr;
    return manifest;
}

// The value must be an object, as FindMember requires. Negative numbers, fractions and numbers
// above 4294967295 do not pass.
bool has_uint(const rapidjson::Value& object, const char* name) {
    auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsUint();
}

// The unsigned member as a 32-bit signed value (large values become negative).
int uint_as_int(const rapidjson::Value& object, const char* name) {
    // Call only after has_uint has accepted the member, since both the lookup and GetUint rely on
    // it.
    return static_cast<std::int32_t>(object[name].GetUint());
}

// The type test is passed as a pointer to one of the value's own Is... methods, so one lookup
// serves all types. The result points into the document and is valid only until that is parsed
// again or destroyed.
const rapidjson::Value* member_of_type(const rapidjson::Value& object, const char* name,
                                       bool (rapidjson::Value::*isType)() const) {
    auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !(member->value.*isType)()) return nullptr;
    return &member->value;
}

}  // namespace

ProjectManifest* ProjectManifest::getInstance() {
    if (!instance()) {
        instance() = new ProjectManifest();
        instance()->loadManifest("");
    }
    return instance();
}

void ProjectManifest::dropInstance() {
    // Pointers from earlier getInstance() calls dangle after this; the next call creates a new
    // object and reads the file again.
    delete instance();
    instance() = nullptr;
}

void ProjectManifest::setConsoleListenPort(int port) {
    // Zero and negative ports are ignored, which keeps the earlier one.
    if (port > 0) _consolePort = port;
}

void ProjectManifest::setUploadListenPort(int port) {
    if (port > 0) _uploadPort = port;
}

void ProjectManifest::setDebugListenPort(int port) {
    if (port > 0) _debugPort = port;
}

void ProjectManifest::loadManifest(const std::string& givenPath) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Only an empty path is looked up through the engine; a given path is used as it is.
    std::string path = givenPath.empty() ? files->fullPathForFilename("config.json") : givenPath;
    std::string text = files->getStringFromFile(path);
    // A missing or empty file is no error and leaves the settings alone.
    if (text.empty()) return;

    if (!parse_json(_document, text)) {
        const rapidjson::ParseErrorCode error = _document.GetParseError();
        engine::log("read json file %s failed because of %d: %s (at offset %zu)", path.c_str(), static_cast<int>(error),
                    rapidjson::GetParseError_En(error), _document.GetErrorOffset());
        return;
    }
    // Valid JSON may have an array or a plain value at the top, and looking up members needs an
    // object.
    if (!_document.IsObject()) return;
    if (const rapidjson::Value* settings = member_of_type(_document, "init_cfg", &rapidjson::Value::IsObject))
        applyInitialSettings(*settings);
    if (const rapidjson::Value* sizes = member_of_type(_document, "simulator_screen_size", &rapidjson::Value::IsArray))
        appendScreenSizes(*sizes);
}

void ProjectManifest::applyInitialSettings(const rapidjson::Value& settings) {
    if (has_uint(settings, "width") && has_uint(settings, "height")) {
        // Kept landscape whatever the file says; the host turns it by "isLandscape".
        float width = static_cast<float>(settings["width"].GetUint());
        float height = static_cast<float>(settings["height"].GetUint());
        // The longer side becomes the width: 640 by 960 is stored as 960 by 640.
        _startViewSize = width >= height ? engine::Size(width, height) : engine::Size(height, width);
    }
    // Assigned with its length, so a zero character inside the string does not cut it short.
    if (const rapidjson::Value* name = member_of_type(settings, "name", &rapidjson::Value::IsString))
        _title.assign(name->GetString(), name->GetStringLength());
    if (const rapidjson::Value* landscape = member_of_type(settings, "isLandscape", &rapidjson::Value::IsBool))
        _landscape = landscape->GetBool();
    if (const rapidjson::Value* entry = member_of_type(settings, "entry", &rapidjson::Value::IsString))
        _entryScript.assign(entry->GetString(), entry->GetStringLength());
    // A number too large for int arrives negative and is refused by the setter: 4294967295 becomes
    // -1 and the old port stays.
    if (has_uint(settings, "consolePort")) setConsoleListenPort(uint_as_int(settings, "consolePort"));
    if (has_uint(settings, "debugPort")) setDebugListenPort(uint_as_int(settings, "debugPort"));
    if (has_uint(settings, "uploadPort")) setUploadListenPort(uint_as_int(settings, "uploadPort"));
    if (const rapidjson::Value* onTop = member_of_type(settings, "isWindowTop", &rapidjson::Value::IsBool))
        _windowOnTop = onTop->GetBool();
}

void ProjectManifest::appendScreenSizes(const rapidjson::Value& sizes) {
    for (const rapidjson::Value& entry : sizes.GetArray()) {
        if (!entry.IsObject()) continue;
        const rapidjson::Value* title = member_of_type(entry, "title", &rapidjson::Value::IsString);
        // An incomplete entry is skipped by itself; those after it are still added.
        if (!title || !has_uint(entry, "width") || !has_uint(entry, "height")) continue;
        push_back(ScreenPreset{std::string(title->GetString(), title->GetStringLength()),
                               uint_as_int(entry, "width"), uint_as_int(entry, "height")});
    }
}
