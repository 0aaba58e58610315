// Ending this player and starting another player process.

#include <algorithm>
#include <vector>

#include "app/SimulatorWin.h"
#include "engine/core/Director.h"

namespace {
constexpr unsigned int allOptions = 0x3FFF;
constexpr int minimumCommandLineUnits = 1024;
}  // namespace

void SimulatorWin::closeHost() { engine::Director::getInstance()->end(); }

void SimulatorWin::restartHost() {
    // The new process learns the window's place from its command line, so the position must be in
    // the configuration before that line is built.
    _launchConfig.setWindowPosition(
        engine::Vec2(static_cast<float>(getWindowLeft()), static_cast<float>(getWindowTop())));
    launchPlayerProcess(_launchConfig);
    closeHost();
}

void SimulatorWin::spawnPlayer() { launchPlayerProcess(_launchConfig); }

void SimulatorWin::switchToProject(const LaunchConfig& config) {
    launchPlayerProcess(config);
    closeHost();
}

void SimulatorWin::launchPlayerProcess(const LaunchConfig& config) {
    const std::string line = "\"" + getExePath() + "\" " + config.buildCommandLine(allOptions);
    // Sized to the whole line: a long line is not cut short.
    const int units = MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, nullptr, 0);
    // Given a length of -1, the measured size includes the closing zero. A vector is used because
    // CreateProcessW needs a command line it may write to.
    std::vector<wchar_t> commandLine(static_cast<std::size_t>(std::max(units, minimumCommandLineUnits)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, commandLine.data(), static_cast<int>(commandLine.size()));

    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // With no application name given, Windows takes the program from the start of the command
    // line; the quotes around the path keep spaces in it from splitting it.
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        // Closing the handles does not end the new process; it just gives up this player's hold on
        // it.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}
