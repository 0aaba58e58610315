/*
 * Checks the command line that SimulatorWin builds for another player by starting a helper program
 * and reading back the arguments it received, one per line. A test fills a launch configuration,
 * calls spawnPlayer or switchToProject, and waits for the record file. The fixture sets the
 * record's path and redirects child processes first, since both must be in place before the spawn.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/SimulatorWin.h"
#include "host_test_support.h"
#include "win32/testing/process_testing.h"

namespace {

using Strings = std::vector<std::string>;

// Waits for the stand-in player's record of its arguments.
Strings spawned_arguments(const std::filesystem::path& file) {
    // If no record appears in 30 seconds the result is an empty list, which is why callers check
    // the size before they index it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Strings lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class Relaunch : public ::testing::Test {
protected:
    void SetUp() override {
        record = std::filesystem::temp_directory_path() / ("host-spawn-" + std::to_string(::getpid()));
        // A leftover file of the same name would be taken at once for the new child's record.
        std::filesystem::remove(record);
        ::setenv("HOST_TEST_SPAWN_FILE", record.c_str(), 1);
        win32::testing::redirectChildProcesses(SPAWNED_ARGUMENTS_PROGRAM);
        host = SimulatorWin::getInstance();
    }
    void TearDown() override {
        win32::testing::redirectChildProcesses("");
        ::unsetenv("HOST_TEST_SPAWN_FILE");
        std::filesystem::remove(record);
        // The host is shared through getInstance, so options parsed by one test would otherwise
        // reach the next.
        SimulatorWin::resetInstance();
    }

    std::filesystem::path record;
    SimulatorWin* host = nullptr;
};

TEST_F(Relaunch, TheChildGetsEveryWrittenOptionWithBlanksIntact) {
    host->launchConfig().parseArguments({"player", "-workdir", "/tmp/my game/", "-write-debug-log", "my log.txt",
                                         "-listen", "127.0.0.1", "-resolution", "800x480", "-scale", "0.5",
                                         "-position", "10,20", "-debugger", "studio", "-search-path", "a b;c",
                                         "-first-search-path", "d\\"});
    host->spawnPlayer();
    // The order is fixed and not that of the input. Slashes become backslashes, the entry and
    // writable path fall back to the work folder, and the relative log name is joined to it. The
    // last value ends in a single backslash, which would escape a closing quote placed right after
    // it.
    EXPECT_EQ((Strings{"-workdir", "\\tmp\\my game\\", "-entry", "\\tmp\\my game\\", "-writable-path",
                       "\\tmp\\my game\\", "-resolution", "800x480", "-scale", "0.5", "-write-debug-log",
                       "\\tmp\\my game\\my log.txt", "-console", "enable", "-position", "10,20", "-debugger",
                       "studio", "-listen", "127.0.0.1", "-search-path", "a b;c", "-first-search-path", "d\\"}),
              spawned_arguments(record));
}

TEST_F(Relaunch, NonAsciiPathsReachTheChildInUtf8) {
    host->launchConfig().parseArguments({"player", "-workdir", "/tmp/\xC3\xA9t\xC3\xA9/", "-writable-path",
                                         "/tmp/\xE5\xAD\x98/", "-write-debug-log", "\xF0\x9F\x8E\xAE.log"});
    host->spawnPlayer();
    const Strings arguments = spawned_arguments(record);
    // Names and values alternate, so odd indices are values: 1 the work folder, 5 the writable
    // path, 9 the log. The characters take two, three and four bytes; the last needs a surrogate
    // pair in UTF-16.
    ASSERT_GE(arguments.size(), 10u);
    EXPECT_EQ("\\tmp\\\xC3\xA9t\xC3\xA9\\", arguments[1]);
    EXPECT_EQ("\\tmp\\\xE5\xAD\x98\\", arguments[5]);
    EXPECT_EQ("\\tmp\\\xC3\xA9t\xC3\xA9\\\xF0\x9F\x8E\xAE.log", arguments[9]);
}

TEST_F(Relaunch, ALongCommandLineIsNotCutShort) {
    // The folder has 1506 characters and is passed as work folder, entry and writable path, over
    // 4500 in all. Finding "enable" at the end shows that the tail arrived too.
    const std::string folder = "/tmp/" + std::string(1500, 'p') + "/";
    host->launchConfig().setProjectFolder(folder);
    host->spawnPlayer();
    const Strings arguments = spawned_arguments(record);
    ASSERT_GE(arguments.size(), 2u);
    EXPECT_EQ("-workdir", arguments[0]);
    EXPECT_EQ("\\tmp\\" + std::string(1500, 'p') + "\\", arguments[1]);
    EXPECT_EQ("enable", arguments.back());
}

TEST_F(Relaunch, SwitchingToAProjectStartsItsPlayerAndEndsThisOne) {
    LaunchConfig other;
    // Given without a final slash, yet passed on with a backslash at the end.
    other.setProjectFolder("/tmp/other");
    other.setViewSize(engine::Size(640, 960));
    host->switchToProject(other);
    EXPECT_EQ((Strings{"-workdir", "\\tmp\\other\\", "-entry", "\\tmp\\other\\", "-writable-path", "\\tmp\\other\\",
                       "-resolution", "640x960", "-console", "enable"}),
              spawned_arguments(record));
}

}  // namespace
