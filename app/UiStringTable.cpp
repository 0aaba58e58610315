/*
 * Translates a text by looking up first the language and then the text in a JSON object, and gives
 * the text back unchanged when either step finds nothing usable. getInstance() creates the table
 * and loads it at once, so lookups need no separate set-up call. A missing or empty file leaves
 * the document null, and the menus then show their English titles.
 */
#include "app/UiStringTable.h"

#include "app/JsonParsing.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

UiStringTable*& instance() {
    static UiStringTable* table = nullptr;
    return table;
}

}  // namespace

UiStringTable* UiStringTable::getInstance() {
    if (!instance()) {
        instance() = new UiStringTable();
        instance()->loadFile();
    }
    return instance();
}

void UiStringTable::resetInstance() {
    delete instance();
    instance() = nullptr;
}

void UiStringTable::loadFile() {
    if (_loaded) return;
    // Set before the file is read, so a missing or malformed file is tried and warned about once,
    // not at each call.
    _loaded = true;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(_fileName)) {
        engine::log("[WARNING]:not find %s", _fileName.c_str());
        return;
    }
    std::string text = files->getStringFromFile(files->fullPathForFilename(_fileName));
    if (text.empty()) return;
    if (!parse_json(_table, text))
        engine::log("[WARNING]:read json file %s failed because of %d", _fileName.c_str(),
                    static_cast<int>(_table.GetParseError()));
}

std::string UiStringTable::lookup(const std::string& language, const std::string& text) const {
    if (!_table.IsObject()) return text;
    // StringRef points into the caller's string without copying it. That is enough here, as the
    // key is used for this one search while the string is alive.
    rapidjson::Value languageKey(rapidjson::StringRef(language.data(), language.size()));
    auto translations = _table.FindMember(languageKey);
    // A language that is no table, or a translation that is no text, is as if absent.
    if (translations == _table.MemberEnd() || !translations->value.IsObject()) return text;
    rapidjson::Value textKey(rapidjson::StringRef(text.data(), text.size()));
    auto translation = translations->value.FindMember(textKey);
    if (translation == translations->value.MemberEnd() || !translation->value.IsString()) return text;
    // Built with the stored length, so a zero character inside a translation does not cut it
    // short.
    return std::string(translation->value.GetString(), translation->value.GetStringLength());
}
