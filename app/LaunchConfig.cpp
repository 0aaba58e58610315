/*
 * Keeps the launch settings in one normal form. The setters of the project folder, entry script
 * and writable folder, and appendPackagePath, store the raw text and then run normalizePaths over
 * all four path fields, because a new project folder can change how the others are written.
 * getEntryScriptPath and getWritableFolderPath put the current project folder back in place of the
 * placeholder, so stored paths move with it.
 */
#include "app/LaunchConfig.h"

#include <utility>

#include "app/PathText.h"
#include "engine/platform/FileUtils.h"
#include "engine/studio/LocalizationManager.h"

namespace {

// Built during static initialization and used by the constructor, so no LaunchConfig may be
// created by a static initializer in another source file.
const std::string projectMacro = "$(PROJDIR)";

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool ends_with(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void end_with_backslash(std::string& folder) {
    if (!folder.empty() && folder.back() != '\\') folder.push_back('\\');
}

}  // namespace

LaunchConfig::LaunchConfig() { normalizePaths(); }

void LaunchConfig::setProjectFolder(const std::string& folder) {
    _projectFolder = folder;
    normalizePaths();
}

void LaunchConfig::setEntryScript(const std::string& script) {
    _entryScript = script;
    normalizePaths();
}

void LaunchConfig::setWritableFolder(const std::string& folder) {
    _writableFolder = folder;
    normalizePaths();
}

void LaunchConfig::appendPackagePath(const std::string& path) {
    if (path.empty()) return;
    if (!_packagePathList.empty()) _packagePathList.push_back(';');
    _packagePathList += path;
    normalizePaths();
}

std::vector<std::string> LaunchConfig::splitPackagePaths() const {
    std::vector<std::string> parts;
    for (std::string& part : split_at(_packagePathList, ';'))
        if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

std::string LaunchConfig::getPackagePathExpanded() const {
    std::string expanded = _packagePathList;
    // Each search goes on after the inserted folder, so a folder that itself
    // contains the placeholder cannot make the expansion loop.
    for (std::size_t at = expanded.find(projectMacro); at != std::string::npos;
         at = expanded.find(projectMacro, at + _projectFolder.size())) {
        expanded.replace(at, projectMacro.size(), _projectFolder);
    }
    // The result ends with an empty entry: "a" becomes "a;;" and an empty list becomes ";".
    if (!expanded.empty() && expanded.back() != ';') expanded.push_back(';');
    expanded.push_back(';');
    // Done last, so that the backslashes of the inserted project folder are turned as well.
    convert_path_separators(expanded, '/');
    return expanded;
}

void LaunchConfig::setViewSize(const engine::Size& size) {
    // One side of zero or less refuses the whole size and keeps the old one.
    if (size.width > 0 && size.height > 0) _viewSize = size;
}

void LaunchConfig::swapViewSides() { std::swap(_viewSize.width, _viewSize.height); }

void LaunchConfig::makeTallView() {
    if (isWideView()) swapViewSides();
}

void LaunchConfig::makeWideView() {
    // A square view is not wide either, but swapping equal sides changes nothing.
    if (!isWideView()) swapViewSides();
}

void LaunchConfig::setViewZoom(float zoom) {
    // Text that is no number is read as 0, so "-scale abc" keeps the old zoom.
    if (zoom > 0) _viewZoom = zoom;
}

std::string LaunchConfig::getDebugLogPath() const {
    // The project folder is empty or ends with a backslash, so plain joining works: "C:\game\" and
    // "debug.log" give "C:\game\debug.log".
    return isAbsolutePath(_debugLogName) ? _debugLogName : _projectFolder + _debugLogName;
}

void LaunchConfig::normalizePaths() {
    convert_path_separators(_projectFolder);
    convert_path_separators(_entryScript);
    convert_path_separators(_writableFolder);
    convert_path_separators(_packagePathList);

    // Must come before the toProjectMacro calls, which compare prefixes: without the final
    // backslash, "C:\game" would also match "C:\game2\save".
    end_with_backslash(_projectFolder);
    if (!_projectFolder.empty() && _writableFolder.empty()) _writableFolder = _projectFolder;
    end_with_backslash(_writableFolder);

    // Text that already starts with the placeholder comes back unchanged, so running this after
    // every setter adds no second one. An absolute path set before its project folder is shortened
    // once that folder is known.
    _writableFolder = toProjectMacro(_writableFolder);
    _entryScript = toProjectMacro(_entryScript);

    std::string rebuilt;
    // Empty parts vanish here, and the separator after the last part is removed below.
    for (const std::string& part : splitPackagePaths()) rebuilt += toProjectMacro(part) + ';';
    if (!rebuilt.empty()) rebuilt.pop_back();
    _packagePathList = rebuilt;
}

void LaunchConfig::loadLanguageData(const std::string& path) {
    using namespace engine::studio;
    // Only the exact lower-case ending ".json" selects the JSON manager; other names are read as
    // binary. The same flag goes to the helper, so it always matches the manager chosen.
    bool binary = !ends_with(path, ".json");
    ILocalizationManager* manager = binary ? static_cast<ILocalizationManager*>(BinLocalizationManager::getInstance())
                                           : JsonLocalizationManager::getInstance();
    manager->initLanguageData(path);
    LocalizationHelper::setCurrentManager(manager, binary);
}

bool LaunchConfig::checkPaths() const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    return files->isDirectoryExist(_projectFolder) && files->isDirectoryExist(getWritableFolderPath()) &&
           files->isFileExist(getEntryScriptPath());
}

// A drive letter makes a path absolute; on this platform so does a leading
// separator, which is how the system's own absolute paths begin.
bool LaunchConfig::isAbsolutePath(const std::string& path) const {
    // "C:" alone is too short to count as absolute.
    if (path.size() > 2 && path[1] == ':') return true;
    return !path.empty() && (path[0] == '/' || path[0] == '\\');
}

std::string LaunchConfig::toProjectMacro(const std::string& path) const {
    if (starts_with(path, projectMacro)) return path;
    if (isAbsolutePath(path)) {
        // With the project folder "C:\game\", "C:\game\src\main.lua" becomes
        // "$(PROJDIR)\src\main.lua", while "D:\main.lua" stays as it is. The comparison is byte
        // for byte, so a difference in letter case also leaves the path absolute.
        if (!_projectFolder.empty() && starts_with(path, _projectFolder))
            return projectMacro + '\\' + path.substr(_projectFolder.size());
        return path;
    }
    return projectMacro + '\\' + path;
}

std::string LaunchConfig::fromProjectMacro(const std::string& path) const {
    if (isAbsolutePath(path)) return path;
    if (path.empty()) return _projectFolder;
    if (starts_with(path, projectMacro)) {
        std::string rest = path.substr(projectMacro.size());
        // The project folder brings its own final backslash, so the one after the placeholder is
        // dropped.
        if (!rest.empty() && rest[0] == '\\') rest.erase(0, 1);
        return _projectFolder + rest;
    }
    return path;
}

// The new process's argument splitting halves a run of backslashes before a
// quote, so every trailing backslash is doubled, not only the last one.
std::string LaunchConfig::quotePath(const std::string& path) {
    // For "C:\game\" the last other character is at 6 and the size is 8, so one backslash is added
    // before the closing quote. A path of backslashes alone has all of them doubled.
    const std::size_t kept = path.find_last_not_of('\\');
    const std::size_t trailing = kept == std::string::npos ? path.size() : path.size() - kept - 1;
    return "\"" + path + std::string(trailing, '\\') + "\"";
}
