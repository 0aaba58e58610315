#pragma once

#include <string>
#include <unordered_map>

namespace engine::studio {

// Texts of the studio's UI files by key, in the current language.
class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;
    // Reads the language data file; false when it could not be read.
    virtual bool initLanguageData(std::string file) = 0;
    // The text for the key, or the key itself when there is none.
    virtual std::string getLocalizationString(std::string key) = 0;
};

// Language data as a JSON object of key-to-text members.
class JsonLocalizationManager : public ILocalizationManager {
public:
    static JsonLocalizationManager* getInstance();
    static void destroyInstance();

    bool initLanguageData(std::string file) override;
    std::string getLocalizationString(std::string key) override;

    // The file of the last initLanguageData, and whether it loaded.
    const std::string& getLanguageFile() const { return _file; }
    bool isLoaded() const { return _loaded; }

private:
    std::string _file;
    bool _loaded = false;
    std::unordered_map<std::string, std::string> _texts;
};

// Language data in the studio's binary export. It is read whole and its size
// recorded; this manager has no texts of its own.
class BinLocalizationManager : public ILocalizationManager {
public:
    static BinLocalizationManager* getInstance();
    static void destroyInstance();

    bool initLanguageData(std::string file) override;
    std::string getLocalizationString(std::string key) override;

    const std::string& getLanguageFile() const { return _file; }
    bool isLoaded() const { return _loaded; }
    std::size_t getDataSize() const { return _size; }

private:
    std::string _file;
    bool _loaded = false;
    std::size_t _size = 0;
};

// Which manager the studio's readers ask for texts.
class LocalizationHelper {
public:
    static void setCurrentManager(ILocalizationManager* manager, bool isBinary);
    static ILocalizationManager* getCurrentManager();
    static bool isBinManager();
};

}  // namespace engine::studio
