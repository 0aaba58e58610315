/*
 * Runs hostStart() in this process under various command lines, screen densities and project
 * files, and compares what the first frame sees with what the configuration should yield. A probe
 * scheduled before the start copies paths, zoom, frame, window and configuration into a Started
 * value and then ends the Director's loop. Because the start-up fills process-wide instances,
 * every run finishes by tearing them down, which lets one test start the host several times.
 * Project files live in a temporary folder that the fixture creates and removes.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ProjectManifest.h"
#include "app/SimulatorWin.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "lib/runtime/DebugRuntime.h"
#include "lib/runtime/FileServer.h"
#include "manual/lua_engine.h"
#include "player/PlayerProtocol.h"
#include "win32/testing/process_testing.h"
#include "win32/testing/window_testing.h"

namespace {

using Strings = std::vector<std::string>;

// What the first frame of the main loop sees of a start-up.
struct Started {
    // Stays -1 until hostStart() has returned.
    int exitCode = -1;
    // False when the start-up gave up before its first frame. The fields the probe fills then keep
    // their defaults, apart from config, which start() reads afterwards.
    bool ranFrames = false;
    Strings searchPaths;
    float frameZoom = 0;
    engine::Size frame;
    double interval = 0;
    RECT window = {};
    std::string writablePath;
    std::string resourceRoot;
    std::string workingDirectory;
    LaunchConfig config;
};

// Runs the host's whole start-up in this process with the arguments and the
// screen's DPI; the first frame records what it sees and ends the loop.
class HostStart : public ::testing::Test {
protected:
    void SetUp() override {
        _home = std::filesystem::temp_directory_path() / ("host-start-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_home);
        // Created empty, without config.json or main.lua; a test writes the files it needs.
        std::filesystem::create_directories(_home / "project");
        ::setenv("XDG_DATA_HOME", (_home / "data").c_str(), 1);
        // Starting with a project changes the process's working directory, so the old one is kept
        // for TearDown.
        _cwd = std::filesystem::current_path();
    }
    void TearDown() override {
        // Comes before the removal, because the process may still be standing inside the folder
        // about to be deleted.
        std::filesystem::current_path(_cwd);
        ::unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(_home);
    }

    std::string project() const { return (_home / "project").string(); }
    // The project folder in the launch configuration's normal form.
    std::string projectNormalForm() const {
        std::string folder = project() + "/";
        for (char& c : folder)
            if (c == '/') c = '\\';
        return folder;
    }
    // The project folder as the engine gets it: '/' separators and a trailing one.
    std::string projectForwardForm() const { return project() + "/"; }
    // An output stream creates no folders, so the parents are made first. Writing the same name
    // again replaces the content, which the table tests use to change main.lua from case to case.
    void write(const std::string& relative, const std::string& content) const {
        std::filesystem::create_directories((_home / "project" / relative).parent_path());
        std::ofstream(_home / "project" / relative) << content;
    }
    // The first reset makes FileUtils work out its default writable path afresh, and the second
    // leaves no instance behind for the start-up to inherit. Because of these resets it has to be
    // called before start() and not during a run.
    static std::string uploadFolder() {
        engine::FileUtils::resetInstance();
        const std::string folder = engine::FileUtils::getInstance()->getWritablePath() + "debugruntime/";
        engine::FileUtils::resetInstance();
        return folder;
    }
    static std::string executableFolder() {
        return std::filesystem::canonical("/proc/self/exe").parent_path().string();
    }

    // Arguments and DPI must be scripted before hostStart() reads them, and the probe scheduled
    // before it enters the loop. The call returns after the loop has ended and everything is torn
    // down, so tests work on the copied values alone.
    Started start(const Strings& arguments, int dpi = 96) {
        win32::testing::setArguments(arguments);
        win32::testing::scriptScreenDpi(dpi);

        Started seen;
        engine::Director* director = engine::Director::getInstance();
        // Static, so that its address is a fixed key for the scheduled callback; its value is not
        // used.
        static int probe;
        director->getScheduler()->schedule(
            [&seen, director](float) {
                // The callback runs at every frame, and another may come before the loop ends.
                // Without this the first frame's values could be overwritten.
                if (seen.ranFrames) return;
                seen.ranFrames = true;
                engine::FileUtils* files = engine::FileUtils::getInstance();
                seen.searchPaths = files->getSearchPaths();
                seen.writablePath = files->getWritablePath();
                seen.resourceRoot = files->getDefaultResourceRootPath();
                seen.workingDirectory = std::filesystem::current_path().string();
                engine::GLView* view = director->getOpenGLView();
                seen.frameZoom = view->getFrameZoomFactor();
                seen.frame = view->getFrameSize();
                seen.interval = director->getAnimationInterval();
                GetWindowRect(SimulatorWin::getInstance()->windowHandle(), &seen.window);
                seen.config = SimulatorWin::getInstance()->launchConfig();
                director->end();
            },
            &probe, 0.0f, false, "probe");
        seen.exitCode = SimulatorWin::getInstance()->hostStart();
        // A failed launch never reached the probe, so the configuration is taken here, before
        // stopEverything() resets the host that owns it.
        if (!seen.ranFrames) seen.config = SimulatorWin::getInstance()->launchConfig();
        // Also discards a probe that never ran: it refers to the local seen, so it must not
        // outlive this call.
        stopEverything();
        return seen;
    }

    // Takes down the Director first and then the instances the start-up made. The autorelease pool
    // is cleared after the Director and once more at the end, so that objects released late by
    // either step don't reach the next start.
    static void stopEverything() {
        engine::Director::resetInstance();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        player::PlayerProtocol::destroyInstance();
        delete engine::LuaEngine::getInstance();
        SimulatorWin::resetInstance();
        DebugRuntime::resetInstance();
        FileServer::dropInstance();
        ProjectManifest::dropInstance();
        engine::FileUtils::resetInstance();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        win32::testing::clearWindowScripts();
    }

    std::filesystem::path _home;
    std::filesystem::path _cwd;
};

TEST_F(HostStart, WithoutArgumentsTheExecutablesFolderStandsForTheProject) {
    // Asked for before the start, since uploadFolder() resets FileUtils.
    const std::string upload = uploadFolder();
    const Started seen = start({"player"});
    EXPECT_EQ(0, seen.exitCode);
    ASSERT_TRUE(seen.ranFrames);
    const std::string exe = executableFolder();
    // Order and repeats both count: the executable's folder stands twice, once in the project's
    // place, and the pair "src", "res" is listed twice as well.
    EXPECT_EQ((Strings{upload, exe, exe, "", "src", "res", "src", "res"}), seen.searchPaths);
    EXPECT_EQ(exe + "/Resources/", seen.resourceRoot);
    EXPECT_EQ(0, seen.config.getDebuggerMode());
    EXPECT_NEAR(1.0 / 30, seen.interval, 1e-7);
}

TEST_F(HostStart, TheScreensDpiBecomesTheFrameZoom) {
    const struct {
        int dpi;
        float zoom;
    } cases[] = {{96, 1.0f}, {119, 1.0f}, {120, 1.25f}, {143, 1.25f}, {144, 1.5f}, {191, 1.5f}, {192, 2.0f}};
    // A frame whose window fits the display at every zoom of the table.
    for (const auto& c : cases) {
        // The frame size must stay 480x320 throughout, because the DPI goes into the zoom and not
        // into the frame.
        const Started seen = start({"player", "-resolution", "480x320"}, c.dpi);
        ASSERT_TRUE(seen.ranFrames) << c.dpi;
        EXPECT_EQ(c.zoom, seen.frameZoom) << c.dpi;
        EXPECT_EQ(engine::Size(480, 320), seen.frame) << c.dpi;
    }
}

TEST_F(HostStart, ARetinaDisplayScalesTheFrameInstead) {
    // 144 DPI means a factor of 1.5, applied here to the frame: 480 x 1.5 = 720 and 320 x 1.5 =
    // 480, while the zoom remains 1.
    const Started seen = start({"player", "-retina-display", "-resolution", "480x320"}, 144);
    ASSERT_TRUE(seen.ranFrames);
    EXPECT_EQ(1.0f, seen.frameZoom);
    EXPECT_EQ(engine::Size(720, 480), seen.frame);
}

TEST_F(HostStart, AProjectsPathsComeFirstAndItsZoomReplacesTheDpi) {
    const std::string upload = uploadFolder();
    write("config.json", R"({"init_cfg": {"width": 640, "height": 960, "isLandscape": false, "name": "Fixture"}})");
    // 144 DPI alone would zoom by 1.5, so a zoom of 1 can't be mistaken for the screen's. The
    // search path option is split at the semicolon into two entries.
    const Started seen = start({"player", "-workdir", project(), "-first-search-path", "/first/a;/first/b"}, 144);
    ASSERT_TRUE(seen.ranFrames);
    EXPECT_EQ((Strings{upload, "/first/a", "/first/b", projectForwardForm(), executableFolder(), "", "src", "res",
                       "src", "res"}),
              seen.searchPaths);
    EXPECT_EQ(1.0f, seen.frameZoom) << "the configured zoom replaces the DPI's";
    EXPECT_EQ(engine::Size(640, 960), seen.frame) << "the manifest's portrait size";
    EXPECT_EQ(projectForwardForm(), seen.writablePath);
    EXPECT_EQ(projectForwardForm(), seen.resourceRoot) << "relative search paths resolve inside the project";
    EXPECT_EQ(projectNormalForm(), seen.config.getProjectFolder());
    // Compared in canonical form, as the temporary folder may be reached through a symbolic link,
    // which the working directory shows resolved.
    EXPECT_EQ(std::filesystem::canonical(project()).string(), seen.workingDirectory);

    const Started zoomed = start({"player", "-workdir", project(), "-scale", "0.5"}, 144);
    EXPECT_EQ(0.5f, zoomed.frameZoom);
}

TEST_F(HostStart, TheLoneArgument) {
    // A single argument that is a folder acts as the project and also sets debugger mode 2, while
    // a single option leaves the mode at 0.
    const Started folder = start({"player", project()});
    EXPECT_EQ(projectNormalForm(), folder.config.getProjectFolder());
    EXPECT_EQ(2, folder.config.getDebuggerMode());

    const Started option = start({"player", "-portrait"});
    EXPECT_EQ("", option.config.getProjectFolder()) << "an option is no project folder";
    EXPECT_EQ(0, option.config.getDebuggerMode());
    // Portrait swaps the default 960x640.
    EXPECT_EQ(engine::Size(640, 960), option.frame);
}

TEST_F(HostStart, ARelativeProjectFolderIsTakenFromTheWorkingDirectory) {
    write("main.lua", "ran = true\n");
    // Makes "project" resolve to the fixture's folder; TearDown goes back to the saved directory.
    std::filesystem::current_path(_home);
    const Started seen = start({"player", "-workdir", "project"});
    EXPECT_EQ(projectNormalForm(), seen.config.getProjectFolder());
    ASSERT_GE(seen.searchPaths.size(), 2u);
    // Index 0 is the upload folder, so the project comes right after it.
    EXPECT_EQ(projectForwardForm(), seen.searchPaths[1]);
}

TEST_F(HostStart, APositionMovesTheWindowOnlyWithBothCoordinates) {
    // The reference run: its corner and width show where the window goes when no position is
    // applied.
    const Started unmoved = start({"player"});
    const Started moved = start({"player", "-position", "150,200"});
    EXPECT_EQ(150, moved.window.left);
    EXPECT_EQ(200, moved.window.top);
    EXPECT_EQ(unmoved.window.right - unmoved.window.left, moved.window.right - moved.window.left);
    // A coordinate of 0 counts as not given, so each of these pairs leaves the window at its
    // default corner.
    for (const char* position : {"0,200", "150,0"}) {
        const Started seen = start({"player", "-position", position});
        EXPECT_EQ(unmoved.window.left, seen.window.left) << position;
        EXPECT_EQ(unmoved.window.top, seen.window.top) << position;
    }
}

TEST_F(HostStart, TheWindowIsHeldToTheDisplayWhileTheConfigurationKeepsItsValues) {
    const struct {
        const char* option;
        const char* value;
        float zoom;
        engine::Size viewSize;
    } cases[] = {{"-scale", "1e7", 1e7f, engine::Size(960, 640)},
                 {"-scale", "1e40", FLT_MAX, engine::Size(960, 640)},
                 {"-resolution", "99999x99999", 1.0f, engine::Size(99999, 99999)}};
    for (const auto& c : cases) {
        write("config.json", R"({"init_cfg": {"width": 960, "height": 640, "isLandscape": true}})");
        const Started seen = start({"player", "-workdir", project(), c.option, c.value});
        ASSERT_TRUE(seen.ranFrames) << c.option << " " << c.value;
        // The configuration reports the requested values unchanged; the limits apply to the actual
        // zoom and window, checked below.
        EXPECT_EQ(c.zoom, seen.config.getViewZoom()) << c.value;
        EXPECT_EQ(c.viewSize, seen.config.getViewSize()) << c.value;
        EXPECT_LT(seen.frameZoom, 2.0f) << c.value;
        const GLFWvidmode* screen = glfwGetVideoMode(glfwGetPrimaryMonitor());
        ASSERT_NE(nullptr, screen);
        EXPECT_GT(seen.window.right - seen.window.left, 0) << c.value;
        EXPECT_LE(seen.window.right - seen.window.left, screen->width) << c.value;
        EXPECT_LE(seen.window.bottom - seen.window.top, screen->height) << c.value;
    }
    const Started moved = start({"player", "-position", "2147483647,2147483647"});
    ASSERT_TRUE(moved.ranFrames);
    // As a float 2147483647 rounds to 2147483648, and both sides of the comparison round alike.
    EXPECT_EQ(engine::Vec2(2147483647.0f, 2147483647.0f), moved.config.getWindowPosition());
}

TEST_F(HostStart, AMissingProjectFolderAndUnknownOptionsAreLogged) {
    const struct {
        Strings arguments;
        std::string logged;
    } cases[] = {
        {{"player", "-workdir", "/no/such/game"}, "the project folder /no/such/game/ does not exist"},
        {{"player", "-fullscreen", "-workdir", project()},
         "unknown option -fullscreen; the options are " + LaunchConfig::knownOptions()},
    };
    for (const auto& c : cases) {
        Strings lines;
        // The sink writes to the local lines, so the previous one is put back before lines goes
        // out of scope.
        const engine::LogSink previous = engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        start(c.arguments);
        engine::setLogSink(previous);
        // Compares whole lines, so the logged text must match exactly, including the slash added
        // after the folder's name.
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), c.logged)) << c.logged;
    }
}

TEST_F(HostStart, TheLaunchFailsOnlyWhenMainReturnsTrueOrANonZeroNumber) {
    const struct {
        const char* body;
        int exitCode;
    } cases[] = {
        {"return true", 1}, {"return 1", 1}, {"return -3", 1}, {"return false", 0},
        {"return 0", 0},    {"return 'x'", 0}, {"local x = 1", 0}, {"error('boom')", 0},
        {"this is not Lua", 0},
    };
    // The exit code is 0 or 1, never the script's number: -3 gives 1. A string, no return value, a
    // runtime error and a syntax error all count as success.
    for (const auto& c : cases) {
        write("main.lua", c.body);
        const Started seen = start({"player", "-workdir", project()});
        EXPECT_EQ(c.exitCode, seen.exitCode) << c.body;
        // A failing launch ends before the loop, so frames run exactly when the exit code is 0.
        EXPECT_EQ(c.exitCode == 0, seen.ranFrames) << c.body;
    }
}

}  // namespace
