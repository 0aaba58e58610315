/*
 * Reads a binary language file to record its size and whether it loaded, and answers each lookup
 * with the key itself.
 */
#include "engine/studio/LocalizationManager.h"

#include <memory>

#include "engine/platform/FileUtils.h"

namespace engine::studio {

namespace {
// Holds the single manager. After destroyInstance the next getInstance makes a fresh one, and
// pointers to the old one are no longer valid.
std::unique_ptr<BinLocalizationManager>& instance() {
    static std::unique_ptr<BinLocalizationManager> manager;
    return manager;
}
}  // namespace

BinLocalizationManager* BinLocalizationManager::getInstance() {
    if (!instance()) instance().reset(new BinLocalizationManager());
    return instance().get();
}

void BinLocalizationManager::destroyInstance() { instance().reset(); }

bool BinLocalizationManager::initLanguageData(std::string file) {
    _file = file;
    Data data = FileUtils::getInstance()->getDataFromFile(file);
    _size = static_cast<std::size_t>(data.getSize());
    _loaded = !data.isNull();
    return _loaded;
}

std::string BinLocalizationManager::getLocalizationString(std::string key) { return key; }

}  // namespace engine::studio
