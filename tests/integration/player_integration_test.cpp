// The player binary under the X server of $DISPLAY, on fixture projects and
// on the example.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "player_process.h"
#include "x11_window.h"

namespace {

using integration::PlayerProcess;
using integration::TemporaryFolder;
using integration::X11Session;

// Upper limit for one wait on a window, a file or the player's exit. The waits return as soon as
// their condition holds, so only a failing test spends the whole time.
constexpr double kStartSeconds = 30;

// The fixture is copied because the player writes into its project folder, as with report.txt, and
// the source tree must stay unchanged. The recursive option is needed for subfolders, which a
// plain copy would leave out.
std::string copy_fixture(const std::string& name, const TemporaryFolder& into) {
    const std::filesystem::path target = std::filesystem::path(into.path()) / "project";
    std::filesystem::copy(std::filesystem::path(FIXTURES_DIR) / "player" / name, target,
                          std::filesystem::copy_options::recursive);
    return target.string();
}

// Returns the rest of the line after the first "key=". For "module=from src\n" the marker is 7
// characters long and the newline is at 15, so 8 characters from position 7 give "from src". A
// last line without a newline works too, as substr stops at the end of the text. The search is not
// tied to the start of a line, so a key must not be the tail of an earlier one.
std::string report_value(const std::string& report, const std::string& key) {
    const std::string marker = key + "=";
    const std::size_t at = report.find(marker);
    if (at == std::string::npos) return "(missing)";
    const std::size_t end = report.find('\n', at);
    return report.substr(at + marker.size(), end - at - marker.size());
}

// The same file, whatever the separators: '\' and '/' alike, doubled ones once.
std::string comparable(std::string path) {
    // Backslashes are turned first, so that a mixed pair such as "\/" also becomes "//" and is
    // reduced by the next loop.
    for (char& c : path)
        if (c == '\\') c = '/';
    // One slash goes per pass and the search starts again from the front, so "///" shrinks to "//"
    // and then to "/".
    for (std::size_t at; (at = path.find("//")) != std::string::npos;) path.erase(at, 1);
    return path;
}

// Each test gets its own fixture object and with it its own connection to the X server, closed
// when the test ends.
class Player : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the connection
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(x11.connected()) << "the player tests need an X server ($DISPLAY)"; }

    // Closes the window as its close box would and expects the player to end with 0.
    void closeAndExpectExit(PlayerProcess& player, unsigned long window) {
        // A failed ASSERT leaves only this helper, not the calling test, so the call belongs at
        // the end of a test or of a loop pass. A player that is still running then is killed by
        // its destructor.
        ASSERT_TRUE(x11.requestClose(window));
        ASSERT_TRUE(player.waitForExit(kStartSeconds)) << "the player kept running after its window was closed";
        EXPECT_EQ(0, player.exitCode()) << player.standardError();
    }

    X11Session x11;
};

// Three folders compete for the same file names, and the fixture's report tells which one the
// player picked for each.
TEST_F(Player, AProjectRunsWithTheSearchPathsAndIntervalOfTheStartUp) {
    TemporaryFolder home("player-report");
    const std::string project = copy_fixture("report", home);
    const std::string first = home.path() + "/first";
    // This lies below the XDG_DATA_HOME handed to the player, so the lookup meets the test's own
    // folder and not the user's data.
    const std::string upload = home.path() + "/data/player/debugruntime";
    for (const std::string& folder : {upload, first, project}) {
        // The extra 1 skips the separator: with the home folder "/tmp/h", "/tmp/h/first" becomes
        // "first", the relative form that write() takes.
        const std::string relative = folder.substr(home.path().size() + 1);
        // probe-upload.txt ends up in all three folders, probe-first.txt in two and
        // probe-project.txt in the project alone. The reported paths therefore prove the order of
        // the search: upload, then first, then project.
        home.write(relative + "/probe-upload.txt", folder);
        if (folder != upload) home.write(relative + "/probe-first.txt", folder);
        if (folder == project) home.write(relative + "/probe-project.txt", folder);
    }

    PlayerProcess player({"-workdir", project, "-first-search-path", first}, home.path(),
                         {{"XDG_DATA_HOME", home.path() + "/data"}});
    ASSERT_TRUE(player.started());
    const unsigned long window = x11.waitForWindow("player fixture report", kStartSeconds);
    ASSERT_NE(0u, window) << player.standardError();

    ASSERT_TRUE(home.waitForFile("project/report.txt", kStartSeconds)) << player.standardError();
    const std::string report = home.read("project/report.txt");
    // The comparison is on text, so the number of digits printed counts as well as the value.
    EXPECT_EQ("0.033333335", report_value(report, "interval"));
    EXPECT_EQ(project + "/", report_value(report, "writable"));
    // Only the probe paths go through comparable(), which accepts either separator and doubled
    // ones; the writable path above must match exactly.
    EXPECT_EQ(comparable(upload + "/probe-upload.txt"), comparable(report_value(report, "probe-upload.txt")));
    EXPECT_EQ(comparable(first + "/probe-first.txt"), comparable(report_value(report, "probe-first.txt")));
    EXPECT_EQ(comparable(project + "/probe-project.txt"), comparable(report_value(report, "probe-project.txt")));

    int width = 0, height = 0;
    ASSERT_TRUE(x11.windowSize(window, width, height));
    EXPECT_EQ(480, width) << "the manifest's size at the configured zoom";
    EXPECT_EQ(320, height);
    closeAndExpectExit(player, window);
}

// A result of true or 7 must end the player with status 1 and a message, without any help from the
// test. A result of false, or none at all, must leave a window that can be closed normally.
TEST_F(Player, MainsResultDecidesWhetherTheLaunchSucceeded) {
    const struct {
        const char* body;
        bool launched;
    } cases[] = {{"return true", false}, {"return 7", false}, {"return false", true}, {"local unused = 1", true}};
    for (const auto& c : cases) {
        TemporaryFolder home("player-result");
        // The name given here is the window title that waitForWindow looks for further down.
        home.write("project/config.json", R"({"init_cfg": {"name": "player fixture result"}})");
        home.write("project/main.lua", c.body);
        PlayerProcess player({"-workdir", home.path() + "/project"}, home.path(),
                             {{"XDG_DATA_HOME", home.path() + "/data"}});
        ASSERT_TRUE(player.started());
        if (!c.launched) {
            ASSERT_TRUE(player.waitForExit(kStartSeconds)) << c.body;
            EXPECT_EQ(1, player.exitCode()) << c.body;
            EXPECT_NE(std::string::npos,
                      player.standardError().find("the launch ends: main.lua returned true or a number other than 0\n"))
                << player.standardError();
            // A refused launch has already ended, so there is no window to find or close.
            continue;
        }
        const unsigned long window = x11.waitForWindow("player fixture result", kStartSeconds);
        ASSERT_NE(0u, window) << c.body << player.standardError();
        closeAndExpectExit(player, window);
    }
}

TEST_F(Player, WindowValuesBeyondWhatTheDisplayTakesStillGiveAUsableWindow) {
    // The positions are the two ends of a 32-bit int. 1e40 is beyond the largest float, about
    // 3.4e38, while 1e7 fits in one but gives a huge size. 99999 exceeds the 16 bits the X
    // protocol has for a window's width, and the last case joins both excesses.
    const std::vector<std::vector<std::string>> cases = {
        {"-position", "2147483647,2147483647"}, {"-position", "-2147483648,-2147483648"},
        {"-scale", "1e7"}, {"-scale", "1e40"}, {"-resolution", "99999x99999"},
        {"-resolution", "99999x99999", "-scale", "1e40"}};
    int screenWidth = 0, screenHeight = 0;
    x11.screenSize(screenWidth, screenHeight);
    for (const auto& values : cases) {
        const std::string label = values[0] + " " + values[1];
        TemporaryFolder home("player-window");
        home.write("project/config.json", R"({"init_cfg": {"name": "player fixture window"}})");
        // The file name is relative and the player is started in the home folder, so ran.txt
        // appears in the project folder only if the player has made that its current folder.
        home.write("project/main.lua", "assert(io.open('ran.txt', 'w')):close()\n");
        std::vector<std::string> arguments = {"-workdir", home.path() + "/project"};
        arguments.insert(arguments.end(), values.begin(), values.end());
        PlayerProcess player(arguments, home.path(), {{"XDG_DATA_HOME", home.path() + "/data"}});
        ASSERT_TRUE(player.started()) << label;
        // Waiting for the script's file first shows that main.lua ran, which a window alone would
        // not prove.
        ASSERT_TRUE(home.waitForFile("project/ran.txt", kStartSeconds)) << label << player.standardError();
        const unsigned long window = x11.waitForWindow("player fixture window", kStartSeconds);
        ASSERT_NE(0u, window) << label << player.standardError();
        int width = 0, height = 0;
        ASSERT_TRUE(x11.windowSize(window, width, height)) << label;
        // The size must have been brought down to the screen's without collapsing to nothing.
        EXPECT_TRUE(width >= 1 && width <= screenWidth) << label << ": " << width;
        EXPECT_TRUE(height >= 1 && height <= screenHeight) << label << ": " << height;
        closeAndExpectExit(player, window);
    }
}

// A standard main.lua: it adds "src/", requires a module from there, saves into the writable
// path and reports what it saw, the search paths one per line.
const char kPathsMain[] = R"lua(
local files = cc.FileUtils:getInstance()
files:addSearchPath("src/")
local lines = {"module=" .. require("greeting"), "writable=" .. files:getWritablePath()}
for _, path in ipairs(files:getSearchPaths()) do lines[#lines + 1] = "search=" .. path end
local save = assert(io.open(files:getWritablePath() .. "save.txt", "w"))
save:write("saved")
save:close()
local report = assert(io.open("report.tmp", "w"))
report:write(table.concat(lines, "\n"), "\n")
report:close()
assert(os.rename("report.tmp", "report.txt"))
)lua";

// The folder names go from plain ASCII over a single two-byte UTF-8 character to a mix of
// three-byte and two-byte characters with a space. The last case also moves the writable folder
// out of the project and names a log, so those two options meet such characters as well.
TEST_F(Player, PathsReachTheEngineInForwardFormAndFindTheProjectsModules) {
    const struct {
        const char* folder;    // the project folder below the home folder
        const char* writable;  // the writable folder below the home folder, or none
        const char* log;       // the debug log's name, or none
    } cases[] = {{"dodge", nullptr, nullptr},
                 {"\xC3\xA9", nullptr, nullptr},
                 {"\xE6\xB8\xB8\xE6\x88\x8F \xC3\xA9t\xC3\xA9", "\xC3\xBC-save", "\xC3\xB6.log"}};
    for (const auto& c : cases) {
        TemporaryFolder home("player-paths");
        const std::string project = home.path() + "/" + c.folder;
        home.write(std::string(c.folder) + "/config.json", R"({"init_cfg": {"name": "player fixture paths"}})");
        home.write(std::string(c.folder) + "/main.lua", kPathsMain);
        home.write(std::string(c.folder) + "/src/greeting.lua", "return 'from src'\n");
        std::vector<std::string> arguments = {"-workdir", project};
        // Without a writable folder of its own a case expects the project folder in that role, for
        // the reported path and for save.txt alike.
        const std::string writable = c.writable ? home.path() + "/" + c.writable : project;
        if (c.writable) {
            // Writing a placeholder creates the folder, so it exists before the player is pointed
            // at it.
            home.write(std::string(c.writable) + "/.keep", "");
            arguments.insert(arguments.end(), {"-writable-path", writable});
        }
        if (c.log) arguments.insert(arguments.end(), {"-write-debug-log", c.log});
        PlayerProcess player(arguments, home.path(), {{"XDG_DATA_HOME", home.path() + "/data"}});
        ASSERT_TRUE(player.started()) << c.folder;
        // The script writes report.tmp and renames it once it is closed, so as soon as report.txt
        // exists it is complete and can be read without a further wait.
        ASSERT_TRUE(home.waitForFile(std::string(c.folder) + "/report.txt", kStartSeconds))
            << c.folder << player.standardError();
        const std::string report = home.read(std::string(c.folder) + "/report.txt");
        EXPECT_EQ("from src", report_value(report, "module")) << c.folder;
        EXPECT_EQ(writable + "/", report_value(report, "writable")) << c.folder;
        EXPECT_EQ("saved", home.read((c.writable ? std::string(c.writable) : std::string(c.folder)) + "/save.txt"))
            << c.folder;
        EXPECT_EQ(std::string::npos, report.find('\\')) << report;
        // The closing "/" and newline tie the match to the whole entry: a line for the "src/"
        // folder below the project would not satisfy it.
        EXPECT_NE(std::string::npos, report.find("search=" + project + "/\n")) << report;
        if (c.log) {
            // The log was given as a bare name, and it is expected inside the project folder, not
            // in the folder the player was started from.
            EXPECT_TRUE(std::filesystem::exists(project + "/" + c.log)) << c.log;
        }
        const unsigned long window = x11.waitForWindow("player fixture paths", kStartSeconds);
        ASSERT_NE(0u, window) << c.folder << player.standardError();
        closeAndExpectExit(player, window);
    }
}

// A main.lua that does not compile must not end the launch: the message goes to standard error,
// the window stays, and closing it still gives status 0.
TEST_F(Player, ASyntaxErrorIsLoggedWithLuasMessageAndTheWindowRuns) {
    TemporaryFolder home("player-syntax");
    const std::string project = copy_fixture("syntax-error", home);
    PlayerProcess player({"-workdir", project}, home.path(), {{"XDG_DATA_HOME", home.path() + "/data"}});
    ASSERT_TRUE(player.started());
    const unsigned long window = x11.waitForWindow("player fixture syntax error", kStartSeconds);
    ASSERT_NE(0u, window) << player.standardError();
    // main.lua runs once the main loop has started.
    auto logged = [&player] {
        // Read afresh on each call, because the player is still adding to the file while the test
        // polls.
        const std::string log = player.standardError();
        const std::size_t line = log.find("[LUA ERROR] ");
        // The second search starts at the tag, so the same text printed before it would not count.
        return line != std::string::npos && log.find("main.lua\"]:3: '=' expected near 'greeting'", line) != std::string::npos;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStartSeconds);
    while (!logged() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Asked once more after the loop, so a message that arrives just as the time runs out is still
    // accepted.
    EXPECT_TRUE(logged()) << player.standardError();
    EXPECT_TRUE(player.running());
    closeAndExpectExit(player, window);
}

// Window points of the example's design points (960 x 640, origin bottom left).
struct ExampleView {
    // Multiplying before dividing keeps the integer arithmetic from losing the fraction too early,
    // and y is flipped because window rows count from the top. In a window of 480 x 320 the design
    // point (240, 320) becomes (120, 160), and a design y of 600 becomes row 20.
    int width, height;
    int x(int designX) const { return designX * width / 960; }
    int y(int designY) const { return (640 - designY) * height / 640; }
};

// Each channel may be off by 3 at most: 252 passes for 255, 251 does not.
bool near(const integration::Rgb& colour, int red, int green, int blue) {
    return std::abs(colour.red - red) <= 3 && std::abs(colour.green - green) <= 3 && std::abs(colour.blue - blue) <= 3;
}

TEST_F(Player, TheExampleShowsItsTileShapeAndGreetingAndTheTileFollowsADrag) {
    TemporaryFolder home("player-example");
    // The project path is relative, so the player has to start in the source folder; its data
    // still goes to the temporary one.
    PlayerProcess player({"-workdir", "examples/hello"}, SOURCE_DIR, {{"XDG_DATA_HOME", home.path() + "/data"}});
    ASSERT_TRUE(player.started());
    const unsigned long window = x11.waitForWindow("hello", kStartSeconds);
    ASSERT_NE(0u, window) << player.standardError();
    ExampleView view{};
    ASSERT_TRUE(x11.windowSize(window, view.width, view.height));

    // Frames may still be on their way to the screen: each colour is waited for.
    auto colourAt = [&](int designX, int designY) {
        // EXPECT is used because ASSERT returns without a value and cannot stand in a lambda that
        // returns one. After a failed read the colour stays 0, 0, 0.
        integration::Rgb colour{};
        EXPECT_TRUE(x11.pixel(window, view.x(designX), view.y(designY), colour));
        return colour;
    };
    // Polls every 50 ms for up to 10 seconds and then judges the last colour read, so the failure
    // message shows the colour that was really compared.
    auto shows = [&](int designX, int designY, int red, int green, int blue) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        integration::Rgb colour = colourAt(designX, designY);
        while (!near(colour, red, green, blue) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            colour = colourAt(designX, designY);
        }
        return testing::AssertionResult(near(colour, red, green, blue))
               << "at " << designX << ", " << designY << ": " << colour.red << " " << colour.green << " " << colour.blue;
    };
    EXPECT_TRUE(shows(240, 320, 255, 160, 0)) << "the tile";
    EXPECT_TRUE(shows(720, 340, 26, 204, 77)) << "the diamond";
    EXPECT_TRUE(shows(900, 600, EXAMPLE_RED, EXAMPLE_GREEN, EXAMPLE_BLUE)) << "the clear colour";
    int white = 0;
    // Every second design point of a 120 x 40 box is read, 60 x 20 = 1200 samples. Glyphs are
    // thin, so a few white ones are enough, and the test does not depend on exact letter shapes.
    for (int x = 420; x < 540; x += 2)
        for (int y = 520; y < 560; y += 2) {
            const integration::Rgb colour = colourAt(x, y);
            if (colour.red > 200 && colour.green > 200 && colour.blue > 200) ++white;
        }
    EXPECT_GT(white, 10) << "the greeting's glyphs";

    // The pointer is brought onto the tile before the press, so that the button goes down where
    // the player already sees the pointer.
    ASSERT_TRUE(x11.dragPointer(window, view.x(240), view.y(320)));
    ASSERT_TRUE(x11.leftButton(window, view.x(240), view.y(320), true));
    // Eight steps of 20 to the right and 15 down lead from (240, 320) to (400, 200), the point of
    // the release below. The pauses spread the moves over time, so the tile has to follow a drag
    // and not a single jump.
    for (int step = 1; step <= 8; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(x11.dragPointer(window, view.x(240 + step * 20), view.y(320 - step * 15)));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(x11.leftButton(window, view.x(400), view.y(200), false));
    EXPECT_TRUE(shows(400, 200, 255, 160, 0)) << "the dragged tile";
    // Checking the old place as well shows that the tile moved and left nothing of itself behind.
    EXPECT_TRUE(shows(240, 320, EXAMPLE_RED, EXAMPLE_GREEN, EXAMPLE_BLUE)) << "where the tile was";
    EXPECT_TRUE(player.running());
    closeAndExpectExit(player, window);
}

}  // namespace
