/*
 * Loads a JSON object of texts into a map and looks texts up by key. Each load replaces the
 * previous texts.
 */
#include "engine/studio/LocalizationManager.h"

#include <memory>

#include <rapidjson/document.h>

#include "engine/platform/FileUtils.h"

namespace engine::studio {

namespace {
std::unique_ptr<JsonLocalizationManager>& instance() {
    static std::unique_ptr<JsonLocalizationManager> manager;
    return manager;
}
}  // namespace

JsonLocalizationManager* JsonLocalizationManager::getInstance() {
    if (!instance()) instance().reset(new JsonLocalizationManager());
    return instance().get();
}

void JsonLocalizationManager::destroyInstance() { instance().reset(); }

bool JsonLocalizationManager::initLanguageData(std::string file) {
    _file = file;
    // Clearing comes before the read, so after a failed load no old texts remain and every lookup
    // returns its key.
    _texts.clear();
    std::string text = FileUtils::getInstance()->getStringFromFile(file);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    _loaded = !text.empty() && !document.HasParseError() && document.IsObject();
    if (_loaded) {
        // Members that are not strings are skipped without failing the load, and for a repeated
        // key the last text wins. Passing the length keeps text that follows an embedded null
        // character.
        for (auto& member : document.GetObject())
            if (member.value.IsString())
                _texts[member.name.GetString()] = std::string(member.value.GetString(), member.value.GetStringLength());
    }
    return _loaded;
}

std::string JsonLocalizationManager::getLocalizationString(std::string key) {
    auto found = _texts.find(key);
    return found == _texts.end() ? key : found->second;
}

}  // namespace engine::studio
