/*
 * Builds the host's menus on a real test window, picks entries by their command ids and checks
 * what follows in the view, the launch configuration and the system menu. Entries that restart the
 * player start a child process, which is redirected to a program that records its arguments in a
 * file for the test to read. The fixture prepares window, configuration and redirection before it
 * builds the menus, and drops the shared instances afterwards so that each test starts anew.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ProjectManifest.h"
#include "app/SimulatorWin.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "host_test_support.h"
#include "lib/runtime/DebugRuntime.h"
#include "lib/runtime/FileServer.h"
#include "player/PlayerMenuItem.h"
#include "player/PlayerMenuServiceWin.h"
#include "player/PlayerProtocol.h"
#include "player/PlayerWin.h"
#include "win32/testing/process_testing.h"

namespace {

using Strings = std::vector<std::string>;

// The host's menus on a real window, built as the host's menu builder does.
class HostMenus : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.ready());
        // Command ids are handed out from a shared counter, and choose() searches a fixed range
        // from 4097, so numbering has to start over for each test.
        player::PlayerMenuServiceWin::resetCommandIds();
        host = SimulatorWin::getInstance();
        // Must be set before buildMenus(), which checks the zoom entry from it. 0.8 matches none
        // of the menu's steps and so is easy to recognise in the restart arguments.
        host->launchConfig().setViewZoom(0.8f);
        host->subclassWindow(window.handle());
        player::PlayerWin::createForWindow(window.handle());
        systemMenu = GetSystemMenu(window.handle(), FALSE);
        // Counted before the host adds its own menus, so that a test can later subtract the
        // entries Windows put there.
        systemEntries = win32::testing::menuEntries(systemMenu).size();
        _spawnRecord = std::filesystem::temp_directory_path() / ("host-menus-" + std::to_string(::getpid()));
        // A record left behind would end the wait in spawnedArguments() at once, with old
        // arguments.
        std::filesystem::remove(_spawnRecord);
        ::setenv("HOST_TEST_SPAWN_FILE", _spawnRecord.c_str(), 1);
        win32::testing::redirectChildProcesses(SPAWNED_ARGUMENTS_PROGRAM);
        host->buildMenus();
    }
    void TearDown() override {
        win32::testing::redirectChildProcesses("");
        ::unsetenv("HOST_TEST_SPAWN_FILE");
        std::filesystem::remove(_spawnRecord);
        // TearDown does not reset the Director, so the listeners are taken off its dispatcher
        // here, while the host still exists.
        engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        player::PlayerProtocol::destroyInstance();
        SimulatorWin::resetInstance();
        DebugRuntime::resetInstance();
        FileServer::dropInstance();
        ProjectManifest::dropInstance();
        engine::FileUtils::resetInstance();
    }

    // The cast relies on SetUp having created the Windows player, whose menu service is of this
    // type.
    player::PlayerMenuServiceWin* menus() const {
        return static_cast<player::PlayerMenuServiceWin*>(player::PlayerProtocol::getInstance()->getMenuBarService());
    }
    player::PlayerMenuItem* item(const std::string& menuId) const { return menus()->findItem(menuId); }
    // Menu ids are strings while the window receives numbers, so this tries the command ids from
    // 4097 to 4199 until one leads to the same item, then sends that command. The result is false
    // when none does.
    bool choose(const std::string& menuId) const {
        for (std::uint16_t id = 4097; id < 4200; ++id)
            if (menus()->findItemByCommandId(id) == item(menuId))
                return win32::testing::chooseMenuCommand(window.handle(), id);
        return false;
    }
    // The result follows the order of this list, so expected values must be written in the same
    // order. Of the screen sizes it looks at the first preset alone.
    Strings checked() const {
        Strings ids;
        for (const char* id : {"VIEWSIZE_ITEM_MENU_1", "DIRECTION_PORTRAIT_MENU", "DIRECTION_LANDSCAPE_MENU",
                               "VIEW_SCALE_MENU_100", "VIEW_SCALE_MENU_75", "VIEW_SCALE_MENU_50", "VIEW_SCALE_MENU_25"})
            if (item(id)->isChecked()) ids.push_back(id);
        return ids;
    }
    Strings spawnedArguments() const {
        // The child runs on its own, so its record may appear late. If nothing appears within 30
        // seconds the list comes back empty and the caller's checks fail.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(_spawnRecord) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Strings lines;
        std::ifstream in(_spawnRecord);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    host_test::TestWindow window;
    SimulatorWin* host = nullptr;
    HMENU systemMenu = nullptr;
    std::size_t systemEntries = 0;
    std::filesystem::path _spawnRecord;
};

TEST_F(HostMenus, TheMenusInTheirOrderWithTheCurrentSettingsChecked) {
    std::vector<std::wstring> top;
    for (const auto& entry : win32::testing::menuEntries(systemMenu)) top.push_back(entry.text);
    // The host's menus stand before the system's own entries. Cutting systemEntries off the end
    // leaves the three that the host added.
    top.resize(top.size() - systemEntries);
    EXPECT_EQ((std::vector<std::wstring>{L"File", L"View", L"Help"}), top);

    player::PlayerMenuItem* view = item("VIEW_MENU");
    ASSERT_NE(nullptr, view);
    Strings titles;
    // Index 1 is the View menu. Copying wide characters one by one into a narrow string works
    // because the titles are ASCII.
    for (const auto& entry : win32::testing::menuEntries(win32::testing::menuEntries(systemMenu)[1].submenu))
        titles.push_back(std::string(entry.text.begin(), entry.text.end()));
    // 14 screen sizes at 0 to 13, then ten entries from the first separator to Refresh; "-" stands
    // for a separator.
    ASSERT_EQ(24u, titles.size());
    EXPECT_EQ("iPhone 3Gs (320x480)", titles[0]);
    EXPECT_EQ("Android (1080x1920)", titles[13]);
    EXPECT_EQ((Strings{"-", "Portrait", "Landscape", "-", "Zoom Out (100%)", "Zoom Out (75%)", "Zoom Out (50%)",
                       "Zoom Out (25%)", "-", "Refresh"}),
              Strings(titles.begin() + 14, titles.end()));
    // The checked zoom is not the nearest step: 0.8 lies closer to 75 % than to 100 %.
    EXPECT_EQ((Strings{"VIEWSIZE_ITEM_MENU_1", "DIRECTION_LANDSCAPE_MENU", "VIEW_SCALE_MENU_100"}), checked())
        << "960x640 is the iPhone 4 preset; a zoom of 0.8 checks 100 %";
    EXPECT_NE(nullptr, item("EXIT_MENU"));
    EXPECT_NE(nullptr, item("ABOUT_MENUITEM"));
}

TEST_F(HostMenus, AZoomItemZoomsTheViewAndIsTheOnlyZoomChecked) {
    RECT before;
    GetWindowRect(window.handle(), &before);
    ASSERT_TRUE(choose("VIEW_SCALE_MENU_50"));
    EXPECT_EQ(0.5f, window.view()->getFrameZoomFactor());
    EXPECT_EQ(0.5f, host->launchConfig().getViewZoom());
    EXPECT_EQ((Strings{"VIEWSIZE_ITEM_MENU_1", "DIRECTION_LANDSCAPE_MENU", "VIEW_SCALE_MENU_50"}), checked());
    RECT after;
    GetWindowRect(window.handle(), &after);
    // The corner alone is compared, since zooming may change the window's size but must not move
    // it.
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
}

TEST_F(HostMenus, ACheckedItemDoesNothing) {
    // 960x640 is landscape already, so this entry carries the check mark when it is chosen.
    ASSERT_TRUE(choose("DIRECTION_LANDSCAPE_MENU"));
    EXPECT_FALSE(window.view()->windowShouldClose()) << "switching to the project would have ended this player";
}

TEST_F(HostMenus, ChangingTheOrientationStartsTheProjectAgainAndEndsThisPlayer) {
    ASSERT_TRUE(choose("DIRECTION_PORTRAIT_MENU"));
    const Strings arguments = spawnedArguments();
    ASSERT_GE(arguments.size(), 2u);
    EXPECT_EQ("-resolution", arguments[0]);
    // The default 960x640 with its sides swapped.
    EXPECT_EQ("640x960", arguments[1]);
    EXPECT_TRUE(window.view()->windowShouldClose());
}

TEST_F(HostMenus, AScreenSizeKeepsTheOrientationAndTheWindowsPlace) {
    // Gives the window a known corner, which must return as "40,30" in the arguments. The size
    // 330x250 must not: the resolution comes from the chosen preset.
    MoveWindow(window.handle(), 40, 30, 330, 250, FALSE);
    ASSERT_TRUE(choose("VIEWSIZE_ITEM_MENU_2"));
    const Strings arguments = spawnedArguments();
    EXPECT_EQ((Strings{"-resolution", "1136x640", "-scale", "0.8", "-console", "enable", "-position", "40,30"}),
              arguments);
}

TEST_F(HostMenus, ExitEndsThePlayer) {
    ASSERT_TRUE(choose("EXIT_MENU"));
    EXPECT_TRUE(window.view()->windowShouldClose());
}

TEST_F(HostMenus, ADroppedProjectFolderBecomesTheProject) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("host-dropped-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    DragAcceptFiles(window.handle(), TRUE);

    // The folder is still empty, so this drop must leave the configuration untouched; the same
    // drop is repeated once config.json exists.
    win32::testing::dropFiles(window.handle(), {folder.string()});
    EXPECT_EQ("", host->launchConfig().getProjectFolder()) << "a folder without config.json changes nothing";

    std::ofstream(folder / "config.json") << R"({"init_cfg": {"entry": "src/start.lua"}})";
    win32::testing::dropFiles(window.handle(), {folder.string()});
    // The configuration keeps paths with backslashes and a trailing one, so the entry script can
    // simply be appended to the folder.
    std::string normal = folder.string() + "/";
    for (char& c : normal)
        if (c == '/') c = '\\';
    EXPECT_EQ(normal, host->launchConfig().getProjectFolder());
    EXPECT_EQ(normal + "src\\start.lua", host->launchConfig().getEntryScriptPath());
    EXPECT_EQ(normal, host->launchConfig().getWritableFolderPath());
    EXPECT_EQ(normal, DebugRuntime::getInstance()->getLaunchConfig().getProjectFolder());
    std::filesystem::remove_all(folder);
}

TEST_F(HostMenus, RequestCloseSendsTheWindowWmClose) {
    // Building the window and menus may have delivered messages already; clearing them lets the
    // count of one refer to this request.
    host_test::delivered().clear();
    host->requestClose();
    ASSERT_EQ(1u, host_test::delivered().size());
    EXPECT_EQ(static_cast<UINT>(WM_CLOSE), host_test::delivered()[0].message);
}

}  // namespace
