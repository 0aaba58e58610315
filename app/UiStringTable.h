#pragma once

#include <string>

#include <rapidjson/document.h>

// Translations of the host's menu titles from the JSON file "lang" on the
// search paths: languages mapped to tables of English title to translation.
// One per process; the file is read at most once.
class UiStringTable {
public:
    static UiStringTable* getInstance();
    // Tests only: the next getInstance() reads the file afresh.
    static void resetInstance();

    void loadFile();
    // The translation of the text for the language, or the text itself.
    std::string lookup(const std::string& language, const std::string& text) const;

private:
    UiStringTable() = default;

    bool _loaded = false;
    std::string _fileName = "lang";
    rapidjson::Document _table;
};
