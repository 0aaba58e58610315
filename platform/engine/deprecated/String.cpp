/*
 * Loads a file into a boxed string, checking existence first so that an empty file gives an empty
 * string, not null.
 */
#include "engine/deprecated/String.h"

#include "engine/platform/FileUtils.h"

namespace engine {

__String* __String::createWithContentsOfFile(const std::string& fileName) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(fileName)) return nullptr;
    return create(files->getStringFromFile(fileName));
}

}  // namespace engine
