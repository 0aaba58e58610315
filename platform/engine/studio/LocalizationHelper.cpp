/*
 * Keeps one program-wide manager pointer, null until set, with a flag for its kind. The manager is
 * not owned, and the flag is stored as given, not checked against the manager.
 */
#include "engine/studio/LocalizationManager.h"

namespace engine::studio {

namespace {
struct Current {
    ILocalizationManager* manager = nullptr;
    bool isBinary = false;
};

Current& current() {
    static Current c;
    return c;
}
}  // namespace

void LocalizationHelper::setCurrentManager(ILocalizationManager* manager, bool isBinary) {
    current().manager = manager;
    current().isBinary = isBinary;
}

ILocalizationManager* LocalizationHelper::getCurrentManager() { return current().manager; }

bool LocalizationHelper::isBinManager() { return current().isBinary; }

}  // namespace engine::studio
