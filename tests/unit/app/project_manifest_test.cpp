/*
 * Checks how ProjectManifest turns a JSON file into a start size, title, entry script, ports and
 * screen sizes, and what it does with input it cannot use. The manifest is a singleton that the
 * fixture drops after each test and that manifest() makes again on demand. Each load() writes a
 * file and applies it on top of what the instance already holds, so the tests with several cases
 * also drop the instance before each one. Unusable values are expected to leave the earlier ones
 * standing, and of the files tried here only those with malformed JSON are logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ProjectManifest.h"
#include "test_support.h"

namespace {

class Manifest : public ::testing::Test {
protected:
    // The instance outlives a test object, so without this the values loaded by one test would
    // show up in the next.
    void TearDown() override { ProjectManifest::dropInstance(); }

    // A manifest made and loaded from the "config.json" that the file utilities
    // find, which the scratch folder does not hold.
    ProjectManifest* manifest() { return ProjectManifest::getInstance(); }
    // The file goes under game/ and not into the root, where the first-use lookup for
    // "config.json" would find it as well. A second call overwrites the same file, so the next
    // load reads only the new text.
    void load(const std::string& text) { manifest()->loadManifest(folder.write("game/config.json", text)); }

    app_test::ScratchFolder folder;
};

// These values are the baseline for the tests below: an ignored member is recognised by its
// default still being there.
TEST_F(Manifest, Defaults) {
    ProjectManifest* m = manifest();
    EXPECT_EQ(engine::Size(960, 640), m->getStartViewSize());
    EXPECT_EQ("simulator", m->getProjectTitle());
    EXPECT_EQ("", m->getStartScript());
    EXPECT_TRUE(m->prefersLandscape());
    EXPECT_FALSE(m->keepsWindowOnTop());
    EXPECT_EQ(6010, m->getConsoleListenPort());
    EXPECT_EQ(6020, m->getUploadListenPort());
    EXPECT_EQ(1024, m->getDebugListenPort());
    EXPECT_EQ("", m->getListenAddress());
    EXPECT_EQ(0, m->countScreenSizes());
}

// Each value differs from its default, so a member that was skipped would be noticed. The unknown
// members must be passed over without spoiling the rest.
TEST_F(Manifest, EveryMember) {
    load(R"({"init_cfg": {"width": 1280, "height": 720, "name": "Demo", "isLandscape": false,
             "entry": "src/boot.lua", "consolePort": 7010, "uploadPort": 7020, "debugPort": 7030,
             "isWindowTop": true, "other": 1},
            "simulator_screen_size": [{"title": "Tablet", "width": 800, "height": 1280}],
            "unknown": [1, 2]})");
    ProjectManifest* m = manifest();
    EXPECT_EQ(engine::Size(1280, 720), m->getStartViewSize());
    EXPECT_EQ("Demo", m->getProjectTitle());
    EXPECT_EQ("src/boot.lua", m->getStartScript());
    EXPECT_FALSE(m->prefersLandscape());
    EXPECT_TRUE(m->keepsWindowOnTop());
    EXPECT_EQ(7010, m->getConsoleListenPort());
    EXPECT_EQ(7020, m->getUploadListenPort());
    EXPECT_EQ(7030, m->getDebugListenPort());
    // Stops the test on a wrong count, so the access to index 0 below has an entry to read. The
    // preset stays 800 by 1280: the swap to landscape applies to the start size, not to presets.
    ASSERT_EQ(1, m->countScreenSizes());
    ScreenPreset preset = m->getScreenSizeAt(0);
    EXPECT_EQ("Tablet", preset.title);
    EXPECT_EQ(800, preset.width);
    EXPECT_EQ(1280, preset.height);
}

// The longer side is stored as the width, so 720x1280 becomes 1280x720. The orientation lives on
// only in the separate flag.
TEST_F(Manifest, PortraitSizeIsStoredLandscape) {
    load(R"({"init_cfg": {"width": 720, "height": 1280, "isLandscape": false}})");
    EXPECT_EQ(engine::Size(1280, 720), manifest()->getStartViewSize());
    EXPECT_FALSE(manifest()->prefersLandscape());
}

// Each row is valid JSON with a member that must be ignored. Width and height apply only as a
// pair, so 1280 alone does not give 1280x640. The large ports are just beyond a signed 32-bit
// integer: 2147483648 is one more than its maximum, and 4294967295 would turn into -1 if it were
// simply cut to 32 bits.
TEST_F(Manifest, MembersThatDoNotApply) {
    const struct {
        const char* label;
        const char* initCfg;
    } cases[] = {
        {"only a width", R"({"width": 1280})"},
        {"only a height", R"({"height": 720})"},
        {"width as text", R"({"width": "1280", "height": 720})"},
        {"negative width", R"({"width": -1280, "height": 720})"},
        {"fractional width", R"({"width": 1280.5, "height": 720})"},
        {"name as a number", R"({"name": 5})"},
        {"orientation as the number 0", R"({"isLandscape": 0})"},
        {"entry as a flag", R"({"entry": true})"},
        {"ports of zero", R"({"consolePort": 0, "uploadPort": 0, "debugPort": 0})"},
        {"ports beyond 31 bits", R"({"consolePort": 4294967295, "uploadPort": 2147483648})"},
        {"ports as text", R"({"consolePort": "7000", "debugPort": null})"},
        {"window-on-top as text", R"({"isWindowTop": "yes"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProjectManifest::dropInstance();
        load(std::string(R"({"init_cfg": )") + c.initCfg + "}");
        ProjectManifest* m = manifest();
        EXPECT_EQ(engine::Size(960, 640), m->getStartViewSize());
        EXPECT_EQ("simulator", m->getProjectTitle());
        EXPECT_EQ("", m->getStartScript());
        EXPECT_TRUE(m->prefersLandscape());
        EXPECT_FALSE(m->keepsWindowOnTop());
        EXPECT_EQ(6010, m->getConsoleListenPort());
        EXPECT_EQ(6020, m->getUploadListenPort());
        EXPECT_EQ(1024, m->getDebugListenPort());
    }
}

// Valid JSON of the wrong shape is passed over silently, while a parse error gives one log line
// with code and offset. In the unfinished object the name "x" has been read before the error at
// offset 25, yet the title stays at its default, so nothing from a broken document may be applied.
TEST_F(Manifest, FilesThatChangeNothing) {
    const struct {
        const char* label;
        const char* text;
        const char* logged;  // nullptr: nothing is logged
    } cases[] = {
        {"empty file", "", nullptr},
        {"array root", R"([{"init_cfg": {"name": "x"}}])", nullptr},
        {"text root", R"("init_cfg")", nullptr},
        {"init_cfg not an object", R"({"init_cfg": [1], "simulator_screen_size": {"title": "a"}})", nullptr},
        {"not JSON", "not json", "failed because of 3: Invalid value. (at offset 1)"},
        {"unfinished object", R"({"init_cfg": {"name": "x")",
         "failed because of 6: Missing a comma or '}' after an object member. (at offset 25)"},
        {"deep nesting", nullptr, "failed because of 3: Invalid value. (at offset 200000)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProjectManifest::dropInstance();
        // Stands for the null text of the deep nesting row. The error is expected at offset
        // 200000, the end of the text, so the parser has to get through every bracket without
        // exhausting the stack.
        std::string text = c.text ? c.text : std::string(200000, '[');
        // Capturing starts before load(), which also creates the dropped instance, so a message
        // from the first-use lookup would be counted too.
        app_test::LogCapture log;
        load(text);
        EXPECT_EQ("simulator", manifest()->getProjectTitle());
        EXPECT_EQ(0, manifest()->countScreenSizes());
        if (c.logged) {
            ASSERT_EQ(1u, log.lines().size());
            EXPECT_EQ("read json file " + folder.path("game/config.json") + " " + c.logged, log.lines()[0]);
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

// A file that is not there is a normal case and gives no message, in contrast to one that cannot
// be parsed.
TEST_F(Manifest, MissingFileIsSilent) {
    app_test::LogCapture log;
    manifest()->loadManifest(folder.path("nowhere/config.json"));
    EXPECT_EQ("simulator", manifest()->getProjectTitle());
    EXPECT_TRUE(log.lines().empty());
}

// An entry needs a text title and numeric width and height; any other is skipped without ending
// the list. That keeps two of the six, and as a load appends to the list instead of replacing it,
// the second one brings the count to four.
TEST_F(Manifest, ScreenSizesAppendOnEveryLoad) {
    const char* text = R"({"simulator_screen_size": [
        {"title": "One", "width": 100, "height": 200},
        {"title": "No height", "width": 100},
        {"title": 7, "width": 100, "height": 200},
        {"title": "Text width", "width": "100", "height": 200},
        "not an object",
        {"title": "Two", "width": 300, "height": 400}]})";
    load(text);
    load(text);
    ProjectManifest* m = manifest();
    ASSERT_EQ(4, m->countScreenSizes());
    const char* titles[] = {"One", "Two", "One", "Two"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(titles[i], m->getScreenSizeAt(i).title);
}

TEST_F(Manifest, LaterLoadsKeepWhatTheyDoNotName) {
    load(R"({"init_cfg": {"name": "First", "consolePort": 7000}})");
    load(R"({"init_cfg": {"entry": "main.lua"}})");
    EXPECT_EQ("First", manifest()->getProjectTitle());
    EXPECT_EQ(7000, manifest()->getConsoleListenPort());
    EXPECT_EQ("main.lua", manifest()->getStartScript());
}

TEST_F(Manifest, FirstUseLoadsTheConfigTheFileUtilitiesFind) {
    // The file has to exist before the first manifest() call, because that call makes the instance
    // and runs the lookup. The scratch root is the only search path, so this is the file it finds.
    folder.write("config.json", R"({"init_cfg": {"name": "Found"}})");
    EXPECT_EQ("Found", manifest()->getProjectTitle());
    // An empty path must neither reset the manifest nor disturb what was loaded.
    manifest()->loadManifest("");
    EXPECT_EQ("Found", manifest()->getProjectTitle());
}

TEST_F(Manifest, SettersTakeOnlyPositivePorts) {
    ProjectManifest* m = manifest();
    m->setConsoleListenPort(0);
    m->setUploadListenPort(-1);
    m->setDebugListenPort(0);
    EXPECT_EQ(6010, m->getConsoleListenPort());
    EXPECT_EQ(6020, m->getUploadListenPort());
    EXPECT_EQ(1024, m->getDebugListenPort());
    m->setConsoleListenPort(1);
    EXPECT_EQ(1, m->getConsoleListenPort());
    // The setter stores the size as given: 1x2 is not turned to landscape as a loaded size would
    // be.
    m->setStartViewSize(engine::Size(1, 2));
    EXPECT_EQ(engine::Size(1, 2), m->getStartViewSize());
}

}  // namespace
