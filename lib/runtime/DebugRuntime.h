#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "app/LaunchConfig.h"
#include "lib/runtime/RuntimeProtocol.h"

// The IDE debug runtime's core, one per process. At every start the host
// hands it the launch configuration, and it puts its upload folder, the
// first-search paths and the project folder in front of the search paths.
// It keeps the project runtimes by kind and starts a project with the one
// its entry script's extension chooses.
class DebugRuntime {
public:
    enum Kind { LUA = 1, JAVASCRIPT = 2, STUDIO = 4 };

    // The first call makes the core and registers the studio runtime.
    static DebugRuntime* getInstance();
    // Tests only: the next getInstance() starts afresh.
    static void resetInstance();

    // Copies the configuration, then sets up the search paths for its project folder.
    void adoptLaunchConfig(const LaunchConfig& config);
    // In front of the search paths, in this order: the upload folder, the
    // first-search paths, the project folder (the executable's folder, with
    // '/' separators, when the given one is empty).
    void setProjectRoot(const std::string& projectFolder);
    LaunchConfig& getLaunchConfig() { return _launchConfig; }

    // The first runtime of a kind stays; a later one is not stored. The core owns it.
    void registerRuntime(RuntimeProtocol* runtime, int kind);
    RuntimeProtocol* getCurrentRuntime() const { return _currentRuntime; }
    // "empty" until a runtime is chosen, then "lua", "js" or "ccs".
    const std::string& getRuntimeName() const { return _runtimeName; }

    // The entry, relative to the project folder with '/' separators, and the
    // bind address, into the project manifest.
    void syncManifest();
    // From the manifest's start script: ".lua"/".luac" kind 1, ".js"/".jsc"
    // kind 2, ".csb"/".csd" kind 4; any other entry changes nothing.
    void selectRuntime();
    // The manifest's design resolution, the current runtime's start, the start event.
    void launchProject(const std::string& entry);

    // Appends the entry's folder, the project folder and the search paths to
    // the search paths, then starts the debugger when a debugger mode is set,
    // else the project.
    void begin();
    // The console commands and the upload server, then the waiting screen. True.
    bool startDebugger();
    // Runs a new scene holding the waiting screen. 0.
    int showWaitScene();
    // Ends and deletes the runtimes, stops the console and the upload server,
    // drops the manifest; no runtime is current afterwards.
    void shutdownRuntimes();

    // The usage event is off unless enabled, and goes nowhere without a collection URL.
    void setUsageEventEnabled(bool enabled) { _usageEventEnabled = enabled; }
    void sendUsageEvent(const std::string& action);
    void sendStartEvent() { sendUsageEvent(_runtimeName); }

private:
    DebugRuntime() = default;
    // A kind with no entry gets a null one.
    RuntimeProtocol* runtimeOfKind(int kind) { return _runtimes[kind].get(); }

    RuntimeProtocol* _currentRuntime = nullptr;
    LaunchConfig _launchConfig;
    bool _usageEventEnabled = false;
    std::string _runtimeName = "empty";
    std::unordered_map<int, std::unique_ptr<RuntimeProtocol>> _runtimes;
};

// The project root the last set-up put into the search paths.
extern std::string lastProjectRoot;
