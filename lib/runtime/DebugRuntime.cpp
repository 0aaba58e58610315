#include "lib/runtime/DebugRuntime.h"

#include <vector>

#include <windows.h>

#include "app/PathText.h"
#include "engine/platform/FileUtils.h"
#include "lib/runtime/FileServer.h"
#include "lib/runtime/replace_all.h"

std::string lastProjectRoot;

namespace {

DebugRuntime* instance = nullptr;

// The executable's folder without its trailing separator, '/'-separated;
// empty when the executable's path is not known.
std::string executable_folder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0) return std::string();
    std::wstring folder(path, length);
    const std::size_t cut = folder.rfind(L'\\');
    if (cut != std::wstring::npos) folder.resize(cut);

    std::string text = wide_to_utf8(folder);
    char absolute[MAX_PATH] = {};
    if (_fullpath(absolute, text.c_str(), MAX_PATH)) text = absolute;
    replace_all(text, "\\", "/");
    return text;
}

std::string forward_slashes(std::string path) {
    replace_all(path, "\\", "/");
    return path;
}

}  // namespace

DebugRuntime* DebugRuntime::getInstance() {
    if (!instance) instance = new DebugRuntime();
    return instance;
}

void DebugRuntime::resetInstance() {
    delete instance;
    instance = nullptr;
}

void DebugRuntime::adoptLaunchConfig(const LaunchConfig& config) {
    _launchConfig = config;
    setProjectRoot(_launchConfig.getProjectFolder());
}

void DebugRuntime::setProjectRoot(const std::string& projectFolder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    const std::string root = projectFolder.empty() ? executable_folder() : projectFolder;
    lastProjectRoot = root;
    // In front: the upload folder, the first-search paths, the project; the engine gets them in '/' form.
    std::vector<std::string> front{forward_slashes(FileServer::getInstance()->getReceiveFolder())};
    for (const std::string& path : _launchConfig.getFirstSearchPathList()) front.push_back(forward_slashes(path));
    front.push_back(forward_slashes(root));
    paths.insert(paths.begin(), front.begin(), front.end());
    files->setSearchPaths(paths);
}
