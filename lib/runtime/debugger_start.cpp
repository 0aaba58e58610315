// The debug runtime's start of the debugger or the project, and its shut-down.
#include "app/ProjectManifest.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "lib/runtime/ConnectWaitLayer.h"
#include "lib/runtime/ConsoleCommand.h"
#include "lib/runtime/DebugRuntime.h"
#include "lib/runtime/FileServer.h"
#include "lib/runtime/replace_all.h"

void DebugRuntime::begin() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string full = files->fullPathForFilename(_launchConfig.getEntryScriptPath());
    replace_all(full, "\\", "/");
    // Backslashes were turned into slashes first, so one search finds the folder:
    // "C:/game/src/main.lua" adds "C:/game/src". A path without a slash adds no folder of its own.
    const std::size_t folderEnd = full.rfind('/');
    if (folderEnd != std::string::npos) files->addSearchPath(full.substr(0, folderEnd), false);
    files->addSearchPath(_launchConfig.getProjectFolder(), false);
    for (const std::string& path : _launchConfig.getSearchPathList()) files->addSearchPath(path, false);

    // Any mode but 0 opens the console and shows the waiting scene, and the project is not
    // launched here. In mode 0 a runtime is selected before the launch.
    if (_launchConfig.getDebuggerMode() != 0) {
        startDebugger();
        return;
    }
    selectRuntime();
    launchProject("");
}

bool DebugRuntime::startDebugger() {
    ConsoleCommand::getInstance()->setUp();
    showWaitScene();
    return true;
}

int DebugRuntime::showWaitScene() {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new ConnectWaitLayer();
    layer->autorelease();
    scene->addChild(layer);
    engine::Director::getInstance()->runWithScene(scene);
    return 0;
}

// The order matters: the current runtime finishes while its object still exists, then the map lets
// go of the runtimes and the pointer is cleared so that it does not dangle. The manifest goes
// last, after the console and the upload threads.
void DebugRuntime::shutdownRuntimes() {
    if (_currentRuntime) _currentRuntime->finishRuntime();
    for (auto& entry : _runtimes) entry.second.reset();
    _currentRuntime = nullptr;
    ConsoleCommand::purgeInstance();
    FileServer::getInstance()->stopThreads();
    ProjectManifest::dropInstance();
}
