/*
 * Drives the host's subclassed window procedure with real messages and checks two records of the
 * outcome. `delivered()` lists what the window's own procedure was handed, and `received` lists
 * the app events raised on the way. SetUp installs the host in front of the window and registers
 * the listeners that fill `received`; a test then sends messages and compares both lists. Both
 * lists only grow by themselves, so a test clears `delivered()` before a message whose delivery it
 * counts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppEvent.h"
#include "app/SimulatorWin.h"
#include "engine/core/EventDispatcher.h"
#include "host_test_support.h"
#include "player/PlayerMenuServiceWin.h"
#include "player/PlayerProtocol.h"
#include "player/PlayerWin.h"

namespace {

using host_test::delivered;

// Holds a copy of an event's fields, so a test can look at them after the dispatch is over.
// `userData` stays a bare pointer and is only compared.
struct Received {
    std::string name;
    int kind;
    std::string payload;
    void* userData;
};

// The host subclassing a real window whose own procedure records what reaches it.
class WindowProcedure : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.ready());
        host = SimulatorWin::getInstance();
        host->subclassWindow(window.handle());
        player::PlayerWin::createForWindow(window.handle());
        for (const char* name : {"APP.EVENT", "APP.EVENT.DROP"}) {
            // The listeners capture the fixture itself, so they must be gone before it is
            // destroyed; TearDown removes them all.
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name, [this](engine::EventCustom* event) {
                    auto* app = dynamic_cast<AppEvent*>(event);
                    ASSERT_NE(nullptr, app);
                    received.push_back({app->getEventName(), app->getKind(), app->getPayload(), app->getUserData()});
                });
        }
        // Messages that the setup itself caused must not count in a test.
        delivered().clear();
    }
    void TearDown() override {
        player::PlayerProtocol::destroyInstance();
        SimulatorWin::resetInstance();
        engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
    }

    // SendMessageW returns only once the window procedure has handled the message, so a test may
    // read both lists on the next line.
    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam) {
        return SendMessageW(window.handle(), message, wParam, lParam);
    }
    // The cast is unchecked and relies on SetUp having created the Windows player for this window.
    player::PlayerMenuServiceWin* menus() {
        return static_cast<player::PlayerMenuServiceWin*>(player::PlayerProtocol::getInstance()->getMenuBarService());
    }

    host_test::TestWindow window;
    SimulatorWin* host = nullptr;
    std::vector<Received> received;
};

TEST_F(WindowProcedure, EveryMessageReachesThePreviousProcedureWithItsResult) {
    const UINT messages[] = {WM_MOVE, WM_SIZE, WM_COMMAND, WM_SYSCOMMAND, WM_COPYDATA, 0x0401};
    COPYDATASTRUCT other = {7, 0, nullptr};
    for (UINT message : messages) {
        delivered().clear();
        // For WM_COPYDATA the lParam is a pointer to a COPYDATASTRUCT, so it needs a real one; its
        // kind 7 is not the kind 1 that goes to the debug log. For the other messages 0x1234 is
        // just a value to recognise again.
        const LPARAM lParam = message == WM_COPYDATA ? reinterpret_cast<LPARAM>(&other) : 0x1234;
        // 0x20001 has 1 in its low word and 2 in its high word, so as a WM_COMMAND it is not the
        // About command 32778.
        EXPECT_EQ(host_test::recordedResult, send(message, 0x20001, lParam)) << message;
        ASSERT_EQ(1u, delivered().size()) << message;
        EXPECT_EQ(window.handle(), delivered()[0].window);
        EXPECT_EQ(message, delivered()[0].message);
        EXPECT_EQ(0x20001u, delivered()[0].wParam);
        EXPECT_EQ(lParam, delivered()[0].lParam);
    }
}

TEST_F(WindowProcedure, WithoutAHostNothingHappens) {
    SimulatorWin::resetInstance();
    // The procedure is called directly with the host already gone: it answers 0 and does not even
    // pass the message on.
    EXPECT_EQ(0, host_window_procedure(window.handle(), WM_MOVE, 0, 0));
    EXPECT_TRUE(delivered().empty());
}

TEST_F(WindowProcedure, CopyDataOfKindOneIsALineOfTheDebugLog) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // log.
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("host-debug-" + std::to_string(::getpid()) + ".log");
    host->launchConfig().parseArguments({"player", "-write-debug-log", log.string()});
    host->openDebugLog();

    const char abc[] = "abc";
    const char zero[] = {'x', 'y', '\0', 'z'};
    const char unterminated[] = {'1', '2', '3', '4', '5'};
    // Only kind 1 with data makes a line. The size bounds the text and a zero byte ends it
    // earlier: "xy\0z" with size 4 gives "xy", and "12345" with size 3 gives "123". Kind 2 and the
    // null pointer add nothing, not even an empty line.
    const struct {
        ULONG_PTR kind;
        const void* data;
        DWORD size;
    } copies[] = {{1, abc, 3}, {2, "ignored", 7}, {1, zero, 4}, {1, unterminated, 3}, {1, nullptr, 4}};
    for (const auto& copy : copies) {
        COPYDATASTRUCT data = {copy.kind, copy.size, const_cast<void*>(copy.data)};
        delivered().clear();
        send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
        // A copy is passed on to the previous procedure whether or not it was logged.
        EXPECT_EQ(1u, delivered().size());
    }
    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ("abc\nxy\n123\n", text.str()) << "each line is flushed at once";
    std::filesystem::remove(log);
}

TEST_F(WindowProcedure, TheAboutCommandOpensTheModalDialogOverTheWindow) {
    int answered = 0;
    // The answer runs while the modal dialog is open; without a pressed button the send below
    // would not come back.
    win32::testing::answerDialogs([&](HWND dialog, int resource) {
        ++answered;
        EXPECT_EQ(203, resource);
        win32::testing::pressDialogButton(dialog, IDOK);
    });
    // The command id is the low word and must come with a zero high word. MAKEWPARAM(32778, 1) has
    // the right id but a 1 above it, so it opens nothing.
    const struct {
        UINT message;
        WPARAM wParam;
        bool opens;
    } commands[] = {
        {WM_COMMAND, 32778, true},
        {WM_SYSCOMMAND, 32778, true},
        {WM_COMMAND, MAKEWPARAM(32778, 1), false},
        {WM_COMMAND, 32779, false},
    };
    for (const auto& command : commands) {
        // The list of shown dialogs keeps growing, so each command is measured against the count
        // just before it.
        const std::size_t shown = win32::testing::shownDialogs().size();
        delivered().clear();
        send(command.message, command.wParam, 0);
        EXPECT_EQ(command.opens ? shown + 1 : shown, win32::testing::shownDialogs().size()) << command.wParam;
        EXPECT_EQ(1u, delivered().size()) << "passed on after the dialog";
    }
    // This has to stop the test when no dialog was shown, because back() of an empty list is
    // undefined.
    ASSERT_EQ(2, answered);
    const win32::testing::ShownDialog about = win32::testing::shownDialogs().back();
    EXPECT_EQ(203, about.resourceId);
    EXPECT_EQ(window.handle(), about.owner);
    EXPECT_EQ(IDOK, about.result);
}

TEST_F(WindowProcedure, TheAboutDialogProcedure) {
    win32::testing::answerDialogs([](HWND dialog, int) {
        // FALSE tells the dialog manager that the message was not handled. Command 3 is neither
        // IDOK nor IDCANCEL, so the dialog stays open for the button press that follows.
        EXPECT_EQ(FALSE, about_dialog_procedure(dialog, WM_COMMAND, MAKEWPARAM(3, 0), 0));
        EXPECT_EQ(FALSE, about_dialog_procedure(dialog, WM_MOVE, 0, 0));
        win32::testing::pressDialogButton(dialog, IDCANCEL);
    });
    show_about_dialog();
    EXPECT_EQ(IDCANCEL, win32::testing::shownDialogs().back().result);
}

TEST_F(WindowProcedure, AMenuCommandOfAKnownItemIsAnAppEvent) {
    player::PlayerMenuItem* item = menus()->appendItem("REFRESH_MENU", "Refresh");
    player::PlayerMenuItem* quoted = menus()->appendItem("SAY \"HI\"", "Hi");
    std::uint16_t command = 0, quotedCommand = 0;
    // The service picks the command ids, so the test finds them by asking for the item behind each
    // id from 4097 to 4999.
    for (std::uint16_t id = 4097; id < 5000; ++id) {
        if (menus()->findItemByCommandId(id) == item) command = id;
        if (menus()->findItemByCommandId(id) == quoted) quotedCommand = id;
    }
    ASSERT_TRUE(win32::testing::chooseMenuCommand(window.handle(), command));
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ("APP.EVENT", received[0].name);
    EXPECT_EQ(1, received[0].kind);
    // The item's id travels as "data", not its title "Refresh"; the item itself comes along as the
    // user data.
    EXPECT_EQ(R"({"data":"REFRESH_MENU","name":"menuClicked"})", received[0].payload);
    EXPECT_EQ(item, received[0].userData);
    EXPECT_EQ(1u, delivered().size());

    ASSERT_TRUE(win32::testing::chooseMenuCommand(window.handle(), quotedCommand));
    ASSERT_EQ(2u, received.size());
    // Quotes in an item id must be escaped, or the payload would not be valid JSON.
    EXPECT_EQ(R"({"data":"SAY \"HI\"","name":"menuClicked"})", received[1].payload);

    // 4999 belongs to neither item, and the second message has a known id under a nonzero high
    // word.
    send(WM_SYSCOMMAND, 4999, 0);
    send(WM_COMMAND, MAKEWPARAM(command, 1), 0);
    EXPECT_EQ(2u, received.size()) << "unknown ids and notifications raise nothing";
}

TEST_F(WindowProcedure, ADropIsOneEventWithTheFirstPathInUtf8) {
    DragAcceptFiles(window.handle(), TRUE);
    // The bytes C3 A9 are "é" in UTF-8, so the path has to survive the trip through wide strings.
    // Three files are dropped, yet one event with the first path is expected.
    win32::testing::dropFiles(window.handle(), {"/tmp/level \xC3\xA9t\xC3\xA9/map 1.json", "/tmp/b", "/tmp/c"});
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ("APP.EVENT.DROP", received[0].name);
    EXPECT_EQ(2, received[0].kind);
    EXPECT_EQ("/tmp/level \xC3\xA9t\xC3\xA9/map 1.json", received[0].payload);
    EXPECT_EQ(nullptr, received[0].userData);
    ASSERT_EQ(1u, delivered().size());
    EXPECT_EQ(static_cast<UINT>(WM_DROPFILES), delivered()[0].message);

    // A drop without files has no first path and raises no event.
    win32::testing::dropFiles(window.handle(), {});
    EXPECT_EQ(1u, received.size());

    // Once the window is being destroyed it takes no more files.
    send(WM_DESTROY, 0, 0);
    // Removes the records of the earlier messages, so the empty list below speaks for the late
    // drop alone.
    delivered().clear();
    win32::testing::dropFiles(window.handle(), {"/tmp/late"});
    EXPECT_EQ(1u, received.size());
    EXPECT_TRUE(delivered().empty());
}

}  // namespace
