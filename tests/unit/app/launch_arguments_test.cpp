/*
 * Checks LaunchConfig in both directions: command-line arguments read into settings, and settings
 * written back as arguments. The reading tests build a configuration with parsed() and mostly go
 * through tables handed to run(). The writing tests pick options with a bit mask and compare the
 * argument list, the joined command line or both. The last test joins the two directions by
 * parsing what was written.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "app/LaunchConfig.h"

namespace {

using Strings = std::vector<std::string>;

// Puts a program path in first place, as in a process's argument list, so that the cases name just
// what follows it. The list is taken by value, so the caller's copy stays unchanged.
LaunchConfig parsed(Strings arguments) {
    arguments.insert(arguments.begin(), "C:\\player\\player.exe");
    LaunchConfig config;
    config.parseArguments(arguments);
    return config;
}

// One table row; `check` makes its own assertions on the configuration parsed from `arguments`.
struct OptionCase {
    const char* label;
    Strings arguments;
    std::function<void(const LaunchConfig&)> check;
};

// The assertions sit in lambdas that know nothing of their row, so the trace adds the row's label
// to a failure message. Each row gets a fresh configuration.
void run(const std::vector<OptionCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.check(parsed(c.arguments));
    }
}

// The view size of a configuration that no argument has changed; the cases with rejected
// resolutions expect it back.
const engine::Size defaultSize(960, 640);

// Slashes become backslashes and folders gain a closing one: "E:/game" gives "E:\game\". An entry
// script given relative is resolved against the project folder. Quotes count as part of the path,
// so the closing backslash lands after them.
TEST(LaunchArguments, FolderOptions) {
    run({
        {"workdir", {"-workdir", "E:/game"}, [](auto& c) { EXPECT_EQ("E:\\game\\", c.getProjectFolder()); }},
        {"writable path", {"-workdir", "E:/game", "-writable-path", "E:/game/save"},
         [](auto& c) {
             // The folder lies inside the project, so it is kept relative to the $(PROJDIR)
             // placeholder; the path getter puts the project folder back in.
             EXPECT_EQ("$(PROJDIR)\\save\\", c.getWritableFolder());
             EXPECT_EQ("E:\\game\\save\\", c.getWritableFolderPath());
         }},
        {"entry", {"-workdir", "E:/game", "-entry", "src/main.lua"},
         [](auto& c) { EXPECT_EQ("E:\\game\\src\\main.lua", c.getEntryScriptPath()); }},
        {"entry in placeholder form", {"-entry", "$(PROJDIR)/src/main.lua", "-workdir", "E:/game"},
         [](auto& c) {
             // The entry is read before -workdir here, so the placeholder has to stay in the
             // stored value and be expanded after the folder is known.
             EXPECT_EQ("$(PROJDIR)\\src\\main.lua", c.getEntryScript());
             EXPECT_EQ("E:\\game\\src\\main.lua", c.getEntryScriptPath());
         }},
        {"quotes are kept", {"-workdir", "\"E:/g\""}, [](auto& c) { EXPECT_EQ("\"E:\\g\"\\", c.getProjectFolder()); }},
        {"the later option wins", {"-workdir", "E:/a", "-workdir", "E:/b"},
         [](auto& c) { EXPECT_EQ("E:\\b\\", c.getProjectFolder()); }},
    });
}

// A resolution with a missing, zero or negative part is dropped as a whole and the default size
// stays; "1280x" counts as height zero. Text after the height is ignored. Numbers that are too
// large are clamped: 99999999999 becomes the largest int, and a scale of 1e300 becomes FLT_MAX. A
// scale that is zero, negative or not a number leaves 1.
TEST(LaunchArguments, ViewOptions) {
    run({
        {"portrait", {"-portrait"}, [](auto& c) { EXPECT_EQ(engine::Size(640, 960), c.getViewSize()); }},
        {"landscape after portrait", {"-portrait", "-landscape"},
         [](auto& c) { EXPECT_EQ(defaultSize, c.getViewSize()); }},
        {"resolution", {"-resolution", "1280x720"}, [](auto& c) { EXPECT_EQ(engine::Size(1280, 720), c.getViewSize()); }},
        {"resolution with more after the height", {"-resolution", "1280x720x3"},
         [](auto& c) { EXPECT_EQ(engine::Size(1280, 720), c.getViewSize()); }},
        {"resolution without width", {"-resolution", "x720"}, [](auto& c) { EXPECT_EQ(defaultSize, c.getViewSize()); }},
        {"resolution without x", {"-resolution", "1280"}, [](auto& c) { EXPECT_EQ(defaultSize, c.getViewSize()); }},
        {"resolution with zero width", {"-resolution", "0x720"},
         [](auto& c) { EXPECT_EQ(defaultSize, c.getViewSize()); }},
        {"resolution with zero height", {"-resolution", "1280x"},
         [](auto& c) { EXPECT_EQ(defaultSize, c.getViewSize()); }},
        {"resolution with negative width", {"-resolution", "-5x10"},
         [](auto& c) { EXPECT_EQ(defaultSize, c.getViewSize()); }},
        {"resolution beyond int", {"-resolution", "99999999999x10"},
         [](auto& c) { EXPECT_EQ(engine::Size(2147483647.0f, 10), c.getViewSize()); }},
        {"later resolution wins", {"-resolution", "100x100", "-resolution", "200x300"},
         [](auto& c) { EXPECT_EQ(engine::Size(200, 300), c.getViewSize()); }},
        {"scale", {"-scale", "0.5"}, [](auto& c) { EXPECT_EQ(0.5f, c.getViewZoom()); }},
        {"scale zero", {"-scale", "0"}, [](auto& c) { EXPECT_EQ(1.0f, c.getViewZoom()); }},
        {"scale negative", {"-scale", "-1"}, [](auto& c) { EXPECT_EQ(1.0f, c.getViewZoom()); }},
        {"scale not a number", {"-scale", "big"}, [](auto& c) { EXPECT_EQ(1.0f, c.getViewZoom()); }},
        {"scale beyond float", {"-scale", "1e300"}, [](auto& c) { EXPECT_EQ(FLT_MAX, c.getViewZoom()); }},
        {"retina", {"-retina-display"}, [](auto& c) { EXPECT_TRUE(c.getRetinaDisplay()); }},
        {"resizable", {"-resize-window"}, [](auto& c) { EXPECT_TRUE(c.getResizableWindow()); }},
        {"app menu", {"-app-menu"}, [](auto& c) { EXPECT_TRUE(c.getAppMenuFlag()); }},
    });
}

// A position needs a comma with something before it, or it stays at 0,0; a part that is no number
// reads as 0, so "a,7" gives (0, 7). A console word other than "enable" hides the console, while
// an unknown debugger word keeps the mode set before. In path lists "a;;b" gives three entries,
// but "x;y;" gives two, as an empty part at the end is dropped.
TEST(LaunchArguments, WindowAndHostOptions) {
    run({
        {"position", {"-position", "100,200"}, [](auto& c) { EXPECT_EQ(engine::Vec2(100, 200), c.getWindowPosition()); }},
        {"position without x", {"-position", ",5"}, [](auto& c) { EXPECT_EQ(engine::Vec2(0, 0), c.getWindowPosition()); }},
        {"position without comma", {"-position", "5"},
         [](auto& c) { EXPECT_EQ(engine::Vec2(0, 0), c.getWindowPosition()); }},
        {"position with bad numbers", {"-position", "a,7"},
         [](auto& c) { EXPECT_EQ(engine::Vec2(0, 7), c.getWindowPosition()); }},
        {"console enable", {"-console", "disable", "-console", "enable"}, [](auto& c) { EXPECT_TRUE(c.getConsoleShown()); }},
        {"console disable", {"-console", "disable"}, [](auto& c) { EXPECT_FALSE(c.getConsoleShown()); }},
        {"console any other word", {"-console", "off"}, [](auto& c) { EXPECT_FALSE(c.getConsoleShown()); }},
        {"debugger codeide", {"-debugger", "codeide"}, [](auto& c) { EXPECT_EQ(2, c.getDebuggerMode()); }},
        {"debugger studio", {"-debugger", "studio"}, [](auto& c) { EXPECT_EQ(3, c.getDebuggerMode()); }},
        {"debugger unknown keeps the mode", {"-debugger", "studio", "-debugger", "lua"},
         [](auto& c) { EXPECT_EQ(3, c.getDebuggerMode()); }},
        {"debug log", {"-workdir", "E:/game", "-write-debug-log", "run.log"},
         [](auto& c) {
             EXPECT_TRUE(c.getWriteDebugLog());
             EXPECT_EQ("E:\\game\\run.log", c.getDebugLogPath());
         }},
        {"listen", {"-listen", "127.0.0.1"}, [](auto& c) { EXPECT_EQ("127.0.0.1", c.getListenAddress()); }},
        {"search path keeps empty parts", {"-search-path", "a;;b"},
         [](auto& c) { EXPECT_EQ((Strings{"a", "", "b"}), c.getSearchPathList()); }},
        {"first search path drops a trailing empty part", {"-first-search-path", "x;y;"},
         [](auto& c) { EXPECT_EQ((Strings{"x", "y"}), c.getFirstSearchPathList()); }},
    });
}

// An option that takes a value uses up the next argument whatever it looks like. If there is none,
// reading stops and the settings made so far stay.
TEST(LaunchArguments, WalkingTheArguments) {
    run({
        {"unknown arguments are skipped", {"foo", "-portrait", "bar"},
         [](auto& c) { EXPECT_EQ(engine::Size(640, 960), c.getViewSize()); }},
        {"a value that looks like an option is a value", {"-listen", "-portrait"},
         [](auto& c) {
             // "-portrait" was used up as the address, so it does not turn the view.
             EXPECT_EQ("-portrait", c.getListenAddress());
             EXPECT_EQ(defaultSize, c.getViewSize());
         }},
        {"an option without its value ends the reading", {"-portrait", "-workdir"},
         [](auto& c) {
             EXPECT_EQ("", c.getProjectFolder());
             EXPECT_EQ(engine::Size(640, 960), c.getViewSize());
         }},
        {"each option with a value as the last argument", {"-scale"}, [](auto& c) { EXPECT_EQ(1.0f, c.getViewZoom()); }},
        {"options are compared byte for byte", {"-Portrait", "-portrait "},
         [](auto& c) { EXPECT_EQ(defaultSize, c.getViewSize()); }},
    });
    // Given alone, each of these options lacks its value and must leave the configuration as new;
    // the command line under the full mask shows that.
    for (const char* option : {"-workdir", "-writable-path", "-entry", "-resolution", "-scale", "-write-debug-log",
                               "-console", "-position", "-debugger", "-listen", "-search-path", "-first-search-path",
                               "-language-data-path"}) {
        LaunchConfig config = parsed({option});
        EXPECT_EQ("-resolution 960x640 -console enable", config.buildCommandLine(0x3FFF)) << option;
        EXPECT_FALSE(config.getWriteDebugLog()) << option;
    }
}

// The first argument is skipped as the program, even when it begins with a dash like "-player".
// Values of known options are skipped too, so "-5,-5" after -position is not named. The "2" after
// the unknown "--scale" has no dash and is not named either.
TEST(LaunchArguments, UnknownOptionsAreNamedAndTheKnownOnesListed) {
    const struct {
        Strings arguments;
        Strings unknown;
    } cases[] = {
        {{"player", "-workdir", "/game"}, {}},
        {{"player", "-fullscreen", "-workdir", "/game", "--scale", "2"}, {"-fullscreen", "--scale"}},
        {{"player", "-position", "-5,-5", "-app-menu", "-x"}, {"-x"}},
        {{"-player", "/game"}, {}},
    };
    // The failure message prints the second argument, so each row needs at least two.
    for (const auto& c : cases) EXPECT_EQ(c.unknown, LaunchConfig::unknownOptions(c.arguments)) << c.arguments[1];
    const std::string known = LaunchConfig::knownOptions();
    // Position 0 means that the list starts with these three options, in this order.
    EXPECT_EQ(0u, known.find("-workdir, -writable-path, -entry, "));
    EXPECT_NE(std::string::npos, known.find(", -language-data-path"));
}

// Even with all mask bits set, a new configuration writes just its size and console state.
TEST(LaunchArguments, WriteArgumentsOfANewConfiguration) {
    LaunchConfig config;
    EXPECT_EQ((Strings{"-resolution", "960x640", "-console", "enable"}), config.writeArguments(0x3FFF));
    EXPECT_EQ("-resolution 960x640 -console enable", config.buildCommandLine(0x3FFF));
}

TEST(LaunchArguments, WriteArgumentsOfAProject) {
    LaunchConfig config = parsed({"-workdir", "E:/game", "-entry", "src/main.lua"});
    EXPECT_EQ((Strings{"-workdir", "\"E:\\game\\\\\"", "-entry", "\"E:\\game\\src\\main.lua\"", "-writable-path",
                       "\"E:\\game\\\\\"", "-resolution", "960x640", "-console", "enable"}),
              config.writeArguments(0x3FFF));
    EXPECT_EQ("-workdir \"E:\\game\\\\\" -entry \"E:\\game\\src\\main.lua\" -writable-path \"E:\\game\\\\\" "
              "-resolution 960x640 -console enable",
              config.buildCommandLine(0x3FFF));
}

// Values come back in their stored form: "off" as "disable" and "run.log" with its full path.
// Search paths keep their slashes, and each is quoted by itself, so the empty middle one of "a;;b"
// stays visible. The three flags at the end are read but not written, even under the full mask.
TEST(LaunchArguments, WriteEveryOptionInOrder) {
    LaunchConfig config = parsed({"-workdir", "E:/game", "-entry", "src/main.lua", "-writable-path", "D:/save",
                                  "-resolution", "1280x720", "-scale", "0.5", "-write-debug-log", "run.log",
                                  "-console", "off", "-position", "10,20", "-debugger", "codeide", "-listen",
                                  "0.0.0.0", "-search-path", "a;;b", "-first-search-path", "E:/first",
                                  "-retina-display", "-resize-window", "-app-menu"});
    EXPECT_EQ((Strings{"-workdir", "\"E:\\game\\\\\"", "-entry", "\"E:\\game\\src\\main.lua\"", "-writable-path",
                       "\"D:\\save\\\\\"", "-resolution", "1280x720", "-scale", "0.5", "-write-debug-log",
                       "\"E:\\game\\run.log\"", "-console", "disable", "-position", "10,20", "-debugger", "codeide",
                       "-listen", "\"0.0.0.0\"", "-search-path", "\"a\";\"\";\"b\"", "-first-search-path",
                       "\"E:/first\""}),
              config.writeArguments(0x3FFF));
}

// The mask 0x3FFF used elsewhere is these fourteen bits together, 0x0001 to 0x2000. Bits 0x0004
// and 0x0080 add no argument here. Bit order is not writing order: -console has the lower bit
// 0x0040, yet it follows -write-debug-log with 0x0100 in the full list.
TEST(LaunchArguments, EachMaskBitSelectsItsOption) {
    LaunchConfig config = parsed({"-workdir", "E:/game", "-entry", "main.lua", "-scale", "0.25",
                                  "-write-debug-log", "D:\\x.log", "-position", "1,2", "-debugger", "studio",
                                  "-listen", "::1", "-search-path", "s", "-first-search-path", "f"});
    const struct {
        unsigned int mask;
        Strings arguments;
    } cases[] = {
        {0x0001, {"-workdir", "\"E:\\game\\\\\""}},
        {0x0002, {"-entry", "\"E:\\game\\main.lua\""}},
        {0x0004, {}},
        {0x0008, {"-writable-path", "\"E:\\game\\\\\""}},
        {0x0010, {"-resolution", "960x640"}},
        {0x0020, {"-scale", "0.25"}},
        {0x0040, {"-console", "enable"}},
        {0x0080, {}},
        {0x0100, {"-write-debug-log", "\"D:\\x.log\""}},
        {0x0200, {"-position", "1,2"}},
        {0x0400, {"-debugger", "studio"}},
        {0x0800, {"-listen", "\"::1\""}},
        {0x1000, {"-search-path", "\"s\""}},
        {0x2000, {"-first-search-path", "\"f\""}},
        {0x0000, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.arguments, config.writeArguments(c.mask)) << std::hex << c.mask;
        std::string line;
        // Joins with single spaces and none in front; a mask that selects nothing must give an
        // empty line.
        for (const auto& a : c.arguments) line += (line.empty() ? "" : " ") + a;
        EXPECT_EQ(line, config.buildCommandLine(c.mask)) << std::hex << c.mask;
    }
}

// A zoom is written only below 1, with up to two decimals: 1/3 gives "0.33". Sizes and positions
// lose their fraction towards zero. The size 5e9 is beyond a 32-bit int and must still appear in
// full. A position with a zero coordinate is left out, but that is judged before truncation:
// (-0.5, 7.9) is written as "0,7".
TEST(LaunchArguments, WrittenValues) {
    const struct {
        const char* label;
        std::function<void(LaunchConfig&)> set;
        unsigned int mask;
        Strings arguments;
    } cases[] = {
        {"zoom of one is not written", [](LaunchConfig& c) { c.setViewZoom(1.0f); }, 0x0020, {}},
        {"zoom above one is not written", [](LaunchConfig& c) { c.setViewZoom(1.5f); }, 0x0020, {}},
        {"zoom with two digits", [](LaunchConfig& c) { c.setViewZoom(1.0f / 3.0f); }, 0x0020, {"-scale", "0.33"}},
        {"size truncated", [](LaunchConfig& c) { c.setViewSize(engine::Size(1280.9f, 720.2f)); }, 0x0010,
         {"-resolution", "1280x720"}},
        {"huge size written in full", [](LaunchConfig& c) { c.setViewSize(engine::Size(5e9f, 1)); }, 0x0010,
         {"-resolution", "5000000000x1"}},
        {"position with a zero coordinate", [](LaunchConfig& c) { c.setWindowPosition(engine::Vec2(5, 0)); },
         0x0200, {}},
        {"position truncated towards zero", [](LaunchConfig& c) { c.setWindowPosition(engine::Vec2(-0.5f, 7.9f)); },
         0x0200, {"-position", "0,7"}},
        {"negative position", [](LaunchConfig& c) { c.setWindowPosition(engine::Vec2(-10.7f, 20)); }, 0x0200,
         {"-position", "-10,20"}},
        {"debugger mode 1 is not written", [](LaunchConfig& c) { c.setDebuggerMode(1); }, 0x0400, {}},
        // Read back, "a;;" gives a list ending in an empty path and ";" a list of one; "a;" and "" would not.
        {"empty search path", [](LaunchConfig& c) { c.setSearchPathList({""}); }, 0x1000, {"-search-path", "\"\";"}},
        {"first search paths ending in an empty one", [](LaunchConfig& c) { c.setFirstSearchPathList({"a", ""}); },
         0x2000, {"-first-search-path", "\"a\";\"\";"}},
        {"paths between empty ones", [](LaunchConfig& c) { c.setSearchPathList({"", "a", ""}); }, 0x1000,
         {"-search-path", "\"\";\"a\";\"\";"}},
        {"search paths ending in a backslash",
         [](LaunchConfig& c) { c.setSearchPathList({"E:\\a\\", "b"}); }, 0x1000,
         {"-search-path", "\"E:\\a\\\\\";\"b\""}},
    };
    for (const auto& c : cases) {
        // A new configuration for each case leaves the setter as the only difference from the
        // defaults.
        LaunchConfig config;
        c.set(config);
        EXPECT_EQ(c.arguments, config.writeArguments(c.mask)) << c.label;
    }
}

// Writes a configuration, parses the result and expects the same command line again. The log path
// contains spaces, so it also shows that a quoted value stays one argument. Only settings that are
// written take part in the comparison.
TEST(LaunchArguments, ReadingBackWhatWasWritten) {
    LaunchConfig config = parsed({"-workdir", "E:/game", "-resolution", "800x480", "-position", "3,4", "-debugger",
                                  "codeide", "-first-search-path", "E:/x", "-write-debug-log", "my logs/run 1.log",
                                  "-listen", "127.0.0.1"});
    Strings arguments = config.writeArguments(0x3FFF);
    // The process's argument splitting removes the quotes and the doubled backslash.
    for (std::string& a : arguments) {
        if (a.size() >= 2 && a.front() == '"' && a.back() == '"') a = a.substr(1, a.size() - 2);
        if (a.size() >= 2 && a.compare(a.size() - 2, 2, "\\\\") == 0) a.pop_back();
    }
    LaunchConfig copy = parsed(arguments);
    EXPECT_EQ(config.buildCommandLine(0x3FFF), copy.buildCommandLine(0x3FFF));
}

}  // namespace
