// Arbitrary argument vectors (arguments separated by zero bytes) through the
// launch configuration's parser and writers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/LaunchConfig.h"
#include "engine/platform/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{"C:\\player\\player.exe"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    arguments.push_back(current);
    // Language data would be read from whatever file the input names; this
    // target keeps to the parsing itself.
    for (std::string& argument : arguments)
        if (argument == "-language-data-path") argument = "-listen";

    LaunchConfig config;
    config.parseArguments(arguments);
    config.writeArguments(0x3FFF);
    config.buildCommandLine(0x3FFF);
    config.getPackagePathExpanded();
    config.getDebugLogPath();
    config.appendPackagePath(config.getEntryScriptPath());
    config.checkPaths();

    LaunchConfig copy;
    copy = config;
    copy.parseArguments(config.writeArguments(0x3FFF));
    return 0;
}
