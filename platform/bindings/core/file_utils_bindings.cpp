/*
 * Exposes file lookup, search paths and whole-file reading to scripts, through the object returned
 * by the static getInstance.
 */
#include "engine/platform/FileUtils.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

// A member pointer carries no C++ default arguments, so defaults(false) restores one for
// addSearchPath: a call with just "res" runs as addSearchPath("res", false).
const Class file_utils_class = declare<FileUtils>("cc.FileUtils", "", {
    function<&FileUtils::getInstance>("getInstance"),
    method<&FileUtils::getSearchPaths>("getSearchPaths"),
    method<&FileUtils::setSearchPaths>("setSearchPaths"),
    method<&FileUtils::addSearchPath>("addSearchPath", defaults(false)),
    method<&FileUtils::fullPathForFilename>("fullPathForFilename"),
    method<&FileUtils::isFileExist>("isFileExist"),
    method<&FileUtils::isDirectoryExist>("isDirectoryExist"),
    method<&FileUtils::getWritablePath>("getWritablePath"),
    method<&FileUtils::getDefaultResourceRootPath>("getDefaultResourceRootPath"),
    method<&FileUtils::setWritablePath>("setWritablePath"),
    method<&FileUtils::getStringFromFile>("getStringFromFile"),
});

}  // namespace bindings::core
