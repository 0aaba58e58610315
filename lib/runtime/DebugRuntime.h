#pragma once

#include <string>

#include "app/LaunchConfig.h"

// The IDE debug runtime's core, one per process. At every start the host
// hands it the launch configuration, and it puts its upload folder, the
// first-search paths and the project folder in front of the search paths.
class DebugRuntime {
public:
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

private:
    DebugRuntime() = default;

    LaunchConfig _launchConfig;
};

// The project root the last set-up put into the search paths.
extern std::string lastProjectRoot;
