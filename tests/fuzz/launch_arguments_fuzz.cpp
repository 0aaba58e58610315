// Arbitrary argument vectors (arguments separated by zero bytes) through the
// launch configuration's parser and writers. What a relaunch carries must
// survive it: the configuration read from the arguments, written as a command
// line, split as the new process splits it and read again, writes the same
// arguments.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/LaunchConfig.h"
#include "engine/platform/FileUtils.h"
#include "platform/win32/src/command_line.h"

namespace {

constexpr unsigned int kAllOptions = 0x3FFF;
const char* const kProgram = "C:\\player\\player.exe";

// The splitter works on wide text; bytes pass through one to one, as the
// splitting rules concern only blanks, quotes and backslashes.
std::vector<std::string> split_as_new_process(const std::string& line) {
    std::vector<std::string> arguments;
    for (const std::wstring& wide : win32::detail::split_command_line(std::wstring(line.begin(), line.end()))) {
        std::string argument;
        for (wchar_t c : wide) argument.push_back(static_cast<char>(c));
        arguments.push_back(argument);
    }
    return arguments;
}

// The host makes a relative project folder absolute before anything uses it,
// so a relaunch always starts from an absolute one.
void make_project_folder_absolute(LaunchConfig& config) {
    const std::string folder = config.getProjectFolder();
    if (!folder.empty() && !config.isAbsolutePath(folder)) config.setProjectFolder("C:\\work\\" + folder);
}

LaunchConfig read(const std::vector<std::string>& arguments) {
    LaunchConfig config;
    config.parseArguments(arguments);
    make_project_folder_absolute(config);
    return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{kProgram};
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
    for (std::string& argument : arguments) {
        // Language data would be read from whatever file the input names; this
        // target keeps to the parsing itself.
        if (argument == "-language-data-path") argument = "-listen";
        // No path or address holds a double quote (the system forbids it in
        // file names), and the writer leaves quotes unescaped.
        if (argument.find('"') != std::string::npos) return -1;
    }

    const LaunchConfig config = read(arguments);
    config.getDebugLogPath();
    config.checkPaths();
    LaunchConfig copy;
    copy = config;
    copy.appendPackagePath(copy.getEntryScriptPath());
    copy.getPackagePathExpanded();

    const std::vector<std::string> written = config.writeArguments(kAllOptions);
    const std::string line = "\"" + std::string(kProgram) + "\" " + config.buildCommandLine(kAllOptions);
    const LaunchConfig relaunched = read(split_as_new_process(line));
    if (relaunched.writeArguments(kAllOptions) != written) std::abort();
    return 0;
}
