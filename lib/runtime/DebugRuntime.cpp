/*
 * Turns a launch configuration into engine search paths, a manifest entry and a running project.
 * adoptLaunchConfig comes first, because the path set-up and selectRuntime both read the stored
 * copy. selectRuntime writes the entry into the shared project manifest, reads it back and picks a
 * runtime from the map that registerRuntime fills. launchProject then starts whatever was picked
 * and reports a usage event under the runtime's name.
 */
#include "lib/runtime/DebugRuntime.h"

#include <cstdio>
#include <vector>

#include <windows.h>
#include <xxhash.h>

#include "app/HostDeviceInfo.h"
#include "app/PathText.h"
#include "app/ProjectManifest.h"
#include "engine/base/EngineVersion.h"
#include "engine/platform/FileUtils.h"
#include "lib/runtime/FileServer.h"
#include "lib/runtime/HTTPRequest.h"
#include "lib/runtime/RuntimeCCSImpl.h"
#include "lib/runtime/debug_runtime_helpers.h"
#include "lib/runtime/replace_all.h"
#include "lib/runtime/usage_event_settings.h"

std::string lastProjectRoot;

namespace {

DebugRuntime* instance = nullptr;

// The executable's folder without its trailing separator, '/'-separated;
// empty when the executable's path is not known.
std::string executable_folder() {
    // For example, "C:\sim\bin\sim.exe" is cut at its last backslash to "C:\sim\bin" and returned
    // as "C:/sim/bin".
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0) return std::string();
    std::wstring folder(path, length);
    const std::size_t cut = folder.rfind(L'\\');
    if (cut != std::wstring::npos) folder.resize(cut);

    std::string text = wide_to_utf8(folder);
    char absolute[MAX_PATH] = {};
    // When _fullpath fails, the text stays as it was cut.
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
    if (!instance) {
        // The pointer is set before the studio runtime is made, so a getInstance() call during
        // that creation gets this same core.
        instance = new DebugRuntime();
        instance->registerRuntime(RuntimeCCSImpl::create(), STUDIO);
    }
    return instance;
}

void DebugRuntime::resetInstance() {
    // Deleting the core deletes its runtimes through the map, so pointers from getInstance() and
    // getCurrentRuntime() are dead afterwards.
    delete instance;
    instance = nullptr;
}

void DebugRuntime::adoptLaunchConfig(const LaunchConfig& config) {
    // Stored before setProjectRoot runs, which takes the first-search paths from this copy and not
    // from its argument.
    _launchConfig = config;
    setProjectRoot(_launchConfig.getProjectFolder());
}

void DebugRuntime::setProjectRoot(const std::string& projectFolder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    const std::string root = projectFolder.empty() ? executable_folder() : projectFolder;
    // Keeps a given folder's own separators; just the search path entry is converted.
    lastProjectRoot = root;
    // In front: the upload folder, the first-search paths, the project; the engine gets them in '/' form.
    std::vector<std::string> front{forward_slashes(FileServer::getInstance()->getReceiveFolder())};
    for (const std::string& path : _launchConfig.getFirstSearchPathList()) front.push_back(forward_slashes(path));
    front.push_back(forward_slashes(root));
    // One insert keeps the order of both lists: with "B" as first-search path, "C:\game" as
    // project and "A" already present, the result is upload folder, "B", "C:/game", "A".
    paths.insert(paths.begin(), front.begin(), front.end());
    files->setSearchPaths(paths);
}

void DebugRuntime::registerRuntime(RuntimeProtocol* runtime, int kind) {
    // A null entry left behind by runtimeOfKind counts as free here. Ownership passes in either
    // case: when the kind is taken the argument is deleted at once, so the caller must not go on
    // using it.
    std::unique_ptr<RuntimeProtocol>& entry = _runtimes[kind];
    if (!entry) entry.reset(runtime);
    else delete runtime;
}

void DebugRuntime::syncManifest() {
    std::string entry = _launchConfig.getEntryScriptPath();
    const std::string folder = _launchConfig.getProjectFolder();
    // Matched before the separators change, so folder and entry must spell them alike. With folder
    // "C:\game\", the entry "C:\game\src\main.lua" becomes "src/main.lua". An empty folder removes
    // nothing.
    if (entry.find(folder) != std::string::npos) entry.erase(0, folder.size());
    replace_all(entry, "\\", "/");
    ProjectManifest* manifest = ProjectManifest::getInstance();
    manifest->setStartScript(entry);
    manifest->setListenAddress(_launchConfig.getListenAddress());
}

void DebugRuntime::selectRuntime() {
    syncManifest();
    const std::string script = ProjectManifest::getInstance()->getStartScript();
    // Looks for the text anywhere in the path, not just at its end. The first match wins, in the
    // order Lua, JavaScript, studio.
    auto has = [&script](const char* text) { return script.rfind(text) != std::string::npos; };
    if (has(".lua") || has(".luac")) {
        _runtimeName = "lua";
        // Null when no runtime of this kind is registered; the name is set all the same.
        _currentRuntime = runtimeOfKind(LUA);
    } else if (has(".js") || has(".jsc")) {
        _runtimeName = "js";
        _currentRuntime = runtimeOfKind(JAVASCRIPT);
    } else if (has(".csb") || has(".csd")) {
        _runtimeName = "ccs";
        _currentRuntime = runtimeOfKind(STUDIO);
    }
}

void DebugRuntime::launchProject(const std::string& entry) {
    apply_design_resolution();
    // The resolution is applied before the runtime starts the entry. Without a runtime nothing
    // starts, but the event is still attempted, with "empty" as its action if none was ever
    // chosen.
    if (_currentRuntime) _currentRuntime->startEntry(entry);
    sendStartEvent();
}

void DebugRuntime::sendUsageEvent(const std::string& action) {
    // Without a collection URL nothing is sent, so no built-in address is ever contacted.
    const std::string url = usage_event_url();
    if (!_usageEventEnabled || url.empty()) return;

    const std::string user = HostDeviceInfo::getInstance()->getUserId();
    char clientId[64] = {};
    // The user id goes out as a 32-bit hash in hex, at most eight digits and without leading
    // zeros, not as plain text.
    std::snprintf(clientId, sizeof clientId, "%x", static_cast<unsigned>(XXH32(user.data(), user.size(), 0)));

    // No watcher, so the outcome is not reported to anyone. The request is autoreleased, and
    // startTransfer takes the reference that keeps it alive until its thread is done.
    auto* request = engine::extra::HTTPRequest::createForUrl(nullptr, url.c_str(), engine::extra::HTTPRequest::POST);
    request->putFormValue("v", "1");
    request->putFormValue("tid", usage_event_tracking_id().c_str());
    request->putFormValue("cid", clientId);
    request->putFormValue("t", "event");
    request->putFormValue("an", "simulator");
    request->putFormValue("av", engine::engineVersion());
    request->putFormValue("ec", "win");
    request->putFormValue("ea", action.c_str());
    request->startTransfer();
}
