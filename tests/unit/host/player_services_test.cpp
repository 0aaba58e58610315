/*
 * Tests the player's edit boxes, its service holder and its child-process tasks on real windows
 * and processes. The edit box tests call the service and then read the state of the two child
 * windows and the count of live fonts. The task tests write a small shell script into a folder
 * with blanks in its name and start it in two ways: launch, which is polled until the output is
 * complete, and launchInConsole, whose arguments are read from a record file. HOST_TEST_SPAWN_FILE
 * carries the path of that record and is set before a child starts.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host_test_support.h"
#include "player/PlayerEditBoxServiceWin.h"
#include "player/PlayerProtocol.h"
#include "player/PlayerTaskWin.h"
#include "player/PlayerWin.h"
#include "win32/testing/control_testing.h"
#include "win32/testing/process_testing.h"

namespace {

using win32::testing::childWindowState;

class EditBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.ready());
        service = std::make_unique<player::PlayerEditBoxServiceWin>(window.handle());
        // The list is taken once, after the service has made its windows. Tests index it directly,
        // which the size check below makes valid.
        editors = win32::testing::childWindowsOf(window.handle());
        ASSERT_EQ(2u, editors.size());
    }
    HFONT fontOf(HWND editor) const { return childWindowState(editor)->font; }

    host_test::TestWindow window;
    std::unique_ptr<player::PlayerEditBoxServiceWin> service;
    std::vector<HWND> editors;  // single-line, multi-line
};

TEST_F(EditBoxes, TwoHiddenEditorsAreMadeOnTheWindow) {
    // In the order of the editors. WS_VISIBLE is absent from both, so they start hidden.
    const DWORD styles[] = {WS_CHILD | ES_AUTOHSCROLL,
                            WS_CHILD | WS_VSCROLL | ES_WANTRETURN | ES_AUTOVSCROLL | ES_MULTILINE};
    for (int i = 0; i < 2; ++i) {
        const auto state = childWindowState(editors[i]);
        ASSERT_TRUE(state);
        EXPECT_EQ(L"Edit", state->className);
        EXPECT_EQ(styles[i], state->style);
        EXPECT_EQ(static_cast<DWORD>(WS_EX_CLIENTEDGE), state->exStyle);
        EXPECT_EQ(GetModuleHandleW(nullptr), state->instance);
        EXPECT_FALSE(state->visible);
        EXPECT_EQ(nullptr, state->font);
    }
}

TEST_F(EditBoxes, AShownEditorTakesTheCutRectangleAndTheFocus) {
    // Each number loses its fraction before the sums are made: left 10 plus width 100 gives 110.
    // Adding first would give 111.6 and a right edge of 111.
    service->showSingleLineEditor(engine::Rect(10.7f, 20.2f, 100.9f, 30.5f));
    const auto single = childWindowState(editors[0]);
    EXPECT_EQ(10, single->place.left);
    EXPECT_EQ(20, single->place.top);
    EXPECT_EQ(110, single->place.right);
    EXPECT_EQ(50, single->place.bottom);
    EXPECT_TRUE(single->visible);
    EXPECT_EQ(editors[0], GetFocus());
    EXPECT_FALSE(childWindowState(editors[1])->visible);

    // Showing the other editor also moves the focus to it.
    service->showMultiLineEditor(engine::Rect(1, 2, 3, 4));
    EXPECT_TRUE(childWindowState(editors[1])->visible);
    EXPECT_EQ(editors[1], GetFocus());
}

TEST_F(EditBoxes, TheFontFollowsTheScreensPixelsPerInch) {
    const std::size_t fontsBefore = win32::testing::liveFontCount();
    // A height is points times dpi over 72: 12 * 96 / 72 = 16 and 12 * 144 / 72 = 24. The minus
    // sign tells Win32 to match the character height, not the cell height.
    const struct {
        int dpi;
        int height;
    } cases[] = {{96, -16}, {144, -24}};
    for (const auto& c : cases) {
        win32::testing::scriptScreenDpi(c.dpi);
        service->applyEditorFont("Segoe UI", 12);
        const HFONT font = fontOf(editors[0]);
        ASSERT_NE(nullptr, font);
        EXPECT_EQ(font, fontOf(editors[1]));
        const auto state = win32::testing::fontState(font);
        ASSERT_TRUE(state);
        EXPECT_EQ(c.height, state->height);
        EXPECT_EQ(FW_NORMAL, state->weight);
        EXPECT_EQ(static_cast<DWORD>(ANSI_CHARSET), state->charSet);
        EXPECT_EQ(L"Segoe UI", state->face);
        // The earlier font was released.
        EXPECT_EQ(fontsBefore + 1, win32::testing::liveFontCount());
    }
    // LF_FACESIZE counts the terminating null, so this name cannot fit. Both editors are left
    // without a font and the previous one is released, which brings the count back to its start.
    service->applyEditorFont(std::string(LF_FACESIZE + 8, 'F'), 12);
    EXPECT_EQ(nullptr, fontOf(editors[0]));
    EXPECT_EQ(nullptr, fontOf(editors[1]));
    EXPECT_EQ(fontsBefore, win32::testing::liveFontCount());
}

TEST_F(EditBoxes, TheServiceGoesWithItsEditorsAndFont) {
    const std::size_t fontsBefore = win32::testing::liveFontCount();
    service->applyEditorFont("Segoe UI", 12);
    // The handles in editors outlive the service, so IsWindow can still be asked about them.
    service.reset();
    EXPECT_FALSE(IsWindow(editors[0]));
    EXPECT_FALSE(IsWindow(editors[1]));
    EXPECT_EQ(fontsBefore, win32::testing::liveFontCount());
}

TEST(PlayerHolder, MakesAllFiveServicesOnTheWindow) {
    host_test::TestWindow window;
    ASSERT_TRUE(window.ready());
    player::PlayerWin::createForWindow(window.handle());
    player::PlayerProtocol* holder = player::PlayerProtocol::getInstance();
    ASSERT_NE(nullptr, holder);
    EXPECT_NE(nullptr, holder->getDialogService());
    EXPECT_NE(nullptr, holder->getAlertService());
    EXPECT_NE(nullptr, holder->getMenuBarService());
    EXPECT_NE(nullptr, holder->getTextInputService());
    EXPECT_NE(nullptr, holder->getProcessService());
    const std::vector<HWND> editors = win32::testing::childWindowsOf(window.handle());
    EXPECT_EQ(2u, editors.size());
    // Done while the window is alive, so it is the holder that takes the editors away and not the
    // end of their parent.
    player::PlayerProtocol::destroyInstance();
    for (HWND editor : editors) EXPECT_FALSE(IsWindow(editor));
}

// A program in a folder whose name has a blank.
class TaskCommandLines : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("host tasks " + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        program = folder / "program";
        // The temporary stream is closed at the end of this statement, so the script is completely
        // written before it is started. It prints its first argument after "ran ".
        std::ofstream(program) << "#!/bin/sh\nprintf 'ran %s' \"$1\"\n";
        ::chmod(program.c_str(), 0755);
        record = folder / "record";
        ::setenv("HOST_TEST_SPAWN_FILE", record.c_str(), 1);
        task = player::PlayerTaskWin::create("blank", program.string(), "one");
    }
    void TearDown() override {
        // The pool holds the task's one reference.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        win32::testing::redirectChildProcesses("");
        ::unsetenv("HOST_TEST_SPAWN_FILE");
        // Comes after the pool has released the task that runs the program in this folder.
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder, program, record;
    player::PlayerTaskWin* task = nullptr;
};

TEST_F(TaskCommandLines, LaunchQuotesTheExecutable) {
    ASSERT_TRUE(task->launch());
    // The test polls by hand, and the limit on rounds makes a child that never ends fail the
    // checks below instead of hanging the run.
    for (int i = 0; i < 100000 && !task->isCompleted(); ++i) task->pollProcess(0.0f);
    EXPECT_EQ("ran one", task->getOutput());
    EXPECT_EQ(0, task->getResultCode());
}

TEST_F(TaskCommandLines, TheConsoleGetsTheExecutableUnquoted) {
    win32::testing::redirectChildProcesses(SPAWNED_ARGUMENTS_PROGRAM);
    task->launchInConsole();
    // The task does not follow a console child, so the appearance of the record file is the only
    // sign that it ran.
    EXPECT_TRUE(task->isIdle());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> arguments;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) arguments.push_back(line);
    std::vector<std::string> expected = {"/K"};
    const std::string path = program.string();
    // Builds the pieces that an unquoted path falls into. For "/tmp/host tasks 42/program" they
    // are "/tmp/host", "tasks" and "42/program". At the last piece find returns npos, min turns it
    // into the size, and start then passes the end.
    for (std::size_t start = 0, blank; start <= path.size(); start = blank + 1) {
        blank = std::min(path.find(' ', start), path.size());
        expected.push_back(path.substr(start, blank - start));
    }
    expected.push_back("one");
    EXPECT_EQ(expected, arguments);
}

}  // namespace
