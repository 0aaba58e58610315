/*
 * Checks how LaunchConfig stores, normalises and expands launch settings, and how two path text
 * helpers rewrite and split strings. Most tests push values through the setters of a fresh config
 * and compare the stored form, where the project folder appears as $(PROJDIR), with the expanded
 * form from the path getters. Tables of cases stream the label or input into the failure message,
 * so a failing row can be found. The LaunchConfigFiles tests work on real files and switch the
 * process-wide localization manager, which their fixture puts back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LaunchConfig.h"
#include "app/PathText.h"
#include "engine/studio/LocalizationManager.h"
#include "test_support.h"

namespace {

using Strings = std::vector<std::string>;

// With no project folder, the stored entry script and writable folder are just the placeholder and
// a separator. Their expanded getters are expected to be empty, not a lone backslash, so expansion
// must take the separator away together with the placeholder.
TEST(LaunchConfig, NewConfiguration) {
    LaunchConfig config;
    EXPECT_EQ("", config.getProjectFolder());
    EXPECT_EQ("$(PROJDIR)\\", config.getEntryScript());
    EXPECT_EQ("$(PROJDIR)\\", config.getWritableFolder());
    EXPECT_EQ("", config.getEntryScriptPath());
    EXPECT_EQ("", config.getWritableFolderPath());
    EXPECT_EQ("", config.getPackagePathList());
    EXPECT_EQ(engine::Size(960, 640), config.getViewSize());
    EXPECT_EQ(1.0f, config.getViewZoom());
    EXPECT_TRUE(config.getConsoleShown());
    EXPECT_FALSE(config.getWriteDebugLog());
    EXPECT_EQ("debug.log", config.getDebugLogPath());
    EXPECT_EQ(engine::Vec2(0, 0), config.getWindowPosition());
    EXPECT_EQ(0, config.getDebuggerMode());
    EXPECT_TRUE(config.getAppMenuFlag());
    EXPECT_FALSE(config.getResizableWindow());
    EXPECT_FALSE(config.getRetinaDisplay());
    EXPECT_EQ(6010, config.getConsoleListenPort());
    EXPECT_EQ(6020, config.getUploadListenPort());
    EXPECT_EQ("", config.getListenAddress());
    EXPECT_TRUE(config.getSearchPathList().empty());
    EXPECT_TRUE(config.getFirstSearchPathList().empty());
}

// Stored paths use backslashes and folders end in one. A path under the project, or a relative
// one, is stored behind the placeholder; a path elsewhere stays absolute. The sibling case guards
// the prefix match: "E:\gamesave\" starts with "E:\game" but not with "E:\game\", so the closing
// separator has to be part of the comparison.
TEST(LaunchConfig, FolderFieldsKeepTheirNormalForm) {
    const struct {
        const char* label;
        const char* project;  // set first, when given
        // A null project, entry or writable means that setter is not called, so the expected
        // columns then show the default for that field.
        const char* entry;
        const char* writable;
        const char* storedProject;
        const char* storedEntry;
        const char* entryPath;
        const char* storedWritable;
        const char* writablePath;
    } cases[] = {
        {"project with relative entry", "E:/game", "src/main.lua", nullptr, "E:\\game\\",
         "$(PROJDIR)\\src\\main.lua", "E:\\game\\src\\main.lua", "$(PROJDIR)\\", "E:\\game\\"},
        {"writable inside the project", "E:/game", nullptr, "E:/game/save", "E:\\game\\", "$(PROJDIR)\\",
         "E:\\game\\", "$(PROJDIR)\\save\\", "E:\\game\\save\\"},
        {"writable outside the project", "E:/game", nullptr, "D:/save", "E:\\game\\", "$(PROJDIR)\\", "E:\\game\\",
         "D:\\save\\", "D:\\save\\"},
        {"entry outside the project", "E:/game", "D:\\tools\\boot.lua", nullptr, "E:\\game\\",
         "D:\\tools\\boot.lua", "D:\\tools\\boot.lua", "$(PROJDIR)\\", "E:\\game\\"},
        {"entry already in placeholder form", "E:/game/", "$(PROJDIR)/src/main.lua", nullptr, "E:\\game\\",
         "$(PROJDIR)\\src\\main.lua", "E:\\game\\src\\main.lua", "$(PROJDIR)\\", "E:\\game\\"},
        {"relative writable folder", "E:/game", nullptr, "save", "E:\\game\\", "$(PROJDIR)\\", "E:\\game\\",
         "$(PROJDIR)\\save\\", "E:\\game\\save\\"},
        {"leading-slash project and writable", "/home/u/game", nullptr, "/home/u/game/save", "\\home\\u\\game\\",
         "$(PROJDIR)\\", "\\home\\u\\game\\", "$(PROJDIR)\\save\\", "\\home\\u\\game\\save\\"},
        {"leading-slash writable outside", "/home/u/game", nullptr, "/var/save", "\\home\\u\\game\\",
         "$(PROJDIR)\\", "\\home\\u\\game\\", "\\var\\save\\", "\\var\\save\\"},
        {"a sibling folder with the project's name as prefix", "E:/game", nullptr, "E:/gamesave",
         "E:\\game\\", "$(PROJDIR)\\", "E:\\game\\", "E:\\gamesave\\", "E:\\gamesave\\"},
        {"no project folder", nullptr, "main.lua", nullptr, "", "$(PROJDIR)\\main.lua", "main.lua", "$(PROJDIR)\\",
         ""},
    };
    for (const auto& c : cases) {
        LaunchConfig config;
        // The project folder goes in first, so the later setters can already match their paths
        // against it. The reverse order has its own test below.
        if (c.project) config.setProjectFolder(c.project);
        if (c.entry) config.setEntryScript(c.entry);
        if (c.writable) config.setWritableFolder(c.writable);
        EXPECT_EQ(c.storedProject, config.getProjectFolder()) << c.label;
        EXPECT_EQ(c.storedEntry, config.getEntryScript()) << c.label;
        EXPECT_EQ(c.entryPath, config.getEntryScriptPath()) << c.label;
        EXPECT_EQ(c.storedWritable, config.getWritableFolder()) << c.label;
        EXPECT_EQ(c.writablePath, config.getWritableFolderPath()) << c.label;
    }
}

// Setting the project folder has to revisit fields that are already stored. "E:/game/save" is
// absolute while no project is known, turns into the placeholder form once "E:/game" is set, and
// from then on moves with the project.
TEST(LaunchConfig, PathsSetBeforeTheProjectFolderFollowIt) {
    LaunchConfig config;
    config.setEntryScript("src/main.lua");
    config.setWritableFolder("E:/game/save");
    EXPECT_EQ("E:\\game\\save\\", config.getWritableFolder());
    config.setProjectFolder("E:/game");
    EXPECT_EQ("$(PROJDIR)\\save\\", config.getWritableFolder());
    EXPECT_EQ("E:\\game\\src\\main.lua", config.getEntryScriptPath());
    // The stored form is now relative to the project, so a new folder changes the expanded path to
    // "F:\other\save\" without another call to setWritableFolder.
    config.setProjectFolder("F:/other");
    EXPECT_EQ("F:\\other\\save\\", config.getWritableFolderPath());
}

// The accepted paths start with a slash or backslash, or have a colon as second character with
// something after it. That makes "a:b" absolute but leaves out the two-character "E:", and a path
// starting with the placeholder counts as relative.
TEST(LaunchConfig, AbsolutePaths) {
    LaunchConfig config;
    const struct {
        const char* path;
        bool absolute;
    } cases[] = {
        {"E:\\game", true}, {"E:/", true},  {"a:b", true}, {"/home/u", true}, {"\\share", true}, {"/", true},
        {"E:", false},      {"C", false},   {"", false},   {"src/main.lua", false}, {"$(PROJDIR)\\x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.absolute, config.isAbsolutePath(c.path)) << c.path;
}

// Converts each path in both directions against the project "E:\game\". Going to the placeholder
// form, relative paths gain the prefix and a path that already has it is left unchanged, so
// converting twice does no harm. Going back, a relative path without the placeholder stays as it
// is, but an empty one becomes the project folder.
TEST(LaunchConfig, ProjectMacroBothWays) {
    LaunchConfig config;
    config.setProjectFolder("E:\\game\\");
    const struct {
        const char* path;
        const char* toForm;
        // Expansion takes at most one separator after the placeholder, because the project folder
        // brings its own. "$(PROJDIR)\res" and "$(PROJDIR)res" both give "E:\game\res", while two
        // separators leave one over and give "E:\game\\res".
        const char* fromForm;
    } cases[] = {
        {"E:\\game\\res\\a.png", "$(PROJDIR)\\res\\a.png", "E:\\game\\res\\a.png"},
        {"D:\\x", "D:\\x", "D:\\x"},
        {"res\\a.png", "$(PROJDIR)\\res\\a.png", "res\\a.png"},
        {"", "$(PROJDIR)\\", "E:\\game\\"},
        {"$(PROJDIR)\\res", "$(PROJDIR)\\res", "E:\\game\\res"},
        {"$(PROJDIR)res", "$(PROJDIR)res", "E:\\game\\res"},
        {"$(PROJDIR)\\\\res", "$(PROJDIR)\\\\res", "E:\\game\\\\res"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.toForm, config.toProjectMacro(c.path)) << c.path;
        EXPECT_EQ(c.fromForm, config.fromProjectMacro(c.path)) << c.path;
    }
}

// Follows the list through its three views: the stored text, the split entries and the expanded
// text, which uses forward slashes.
TEST(LaunchConfig, PackagePaths) {
    LaunchConfig config;
    EXPECT_EQ(";", config.getPackagePathExpanded());
    config.setProjectFolder("E:/game");
    // An empty path must add nothing. Run through the placeholder conversion it would become
    // "$(PROJDIR)\" and put the project folder itself on the list.
    config.appendPackagePath("");
    EXPECT_EQ("", config.getPackagePathList());
    config.appendPackagePath("E:/game/lib");
    config.appendPackagePath("D:/shared");
    config.appendPackagePath("mods");
    EXPECT_EQ("$(PROJDIR)\\lib;D:\\shared;$(PROJDIR)\\mods", config.getPackagePathList());
    EXPECT_EQ((Strings{"$(PROJDIR)\\lib", "D:\\shared", "$(PROJDIR)\\mods"}), config.splitPackagePaths());
    // Unlike fromProjectMacro, this expansion keeps the separator after the placeholder, so
    // "E:/game/" plus "/lib" gives the double slash. The tail is exact too: a list without a
    // closing semicolon ends in two, one that has its own gains one more, and an empty list gives
    // a single one.
    EXPECT_EQ("E:/game//lib;D:/shared;E:/game//mods;;", config.getPackagePathExpanded());

    // Setting the whole list stores the text as given, stray semicolons included. Splitting drops
    // the empty entries, so ";;a;;" yields just "a", while the expanded text keeps them.
    config.setPackagePathList(";;a;;");
    EXPECT_EQ(";;a;;", config.getPackagePathList());
    EXPECT_EQ(Strings{"a"}, config.splitPackagePaths());
    EXPECT_EQ(";;a;;;", config.getPackagePathExpanded());
}

// Here the replacement text itself contains the placeholder. Searching the inserted text again
// would find it each time and never finish, so the expansion has to go on behind what it has just
// inserted.
TEST(LaunchConfig, PackagePathExpansionEndsForAFolderHoldingThePlaceholder) {
    LaunchConfig config;
    config.setProjectFolder("E:/$(PROJDIR)");
    config.setPackagePathList("$(PROJDIR)lib");
    EXPECT_EQ("E:/$(PROJDIR)/lib;;", config.getPackagePathExpanded());
}

TEST(LaunchConfig, ViewSizeAndZoom) {
    LaunchConfig config;
    // A size counts only if both sides are above zero. One bad side rejects the whole size, so the
    // good side is not taken over either.
    for (engine::Size ignored : {engine::Size(0, 640), engine::Size(960, 0), engine::Size(-1, 5)}) {
        config.setViewSize(ignored);
        EXPECT_EQ(engine::Size(960, 640), config.getViewSize());
    }
    EXPECT_TRUE(config.isWideView());
    config.makeTallView();
    EXPECT_EQ(engine::Size(640, 960), config.getViewSize());
    EXPECT_TRUE(config.isTallView());
    // The second call shows that makeTallView sets an orientation and is no toggle: a view that is
    // already 640x960 is not swapped back.
    config.makeTallView();
    EXPECT_EQ(engine::Size(640, 960), config.getViewSize());
    config.makeWideView();
    EXPECT_EQ(engine::Size(960, 640), config.getViewSize());
    // A square view is neither wide nor tall, and asking for a wide one leaves it alone, since
    // swapping equal sides changes nothing.
    config.setViewSize(engine::Size(500, 500));
    config.makeWideView();
    EXPECT_EQ(engine::Size(500, 500), config.getViewSize());
    EXPECT_FALSE(config.isWideView());
    EXPECT_FALSE(config.isTallView());

    // Zero and negative zooms are ignored, so the factor stays at its initial 1.0 until a positive
    // value arrives.
    config.setViewZoom(0);
    config.setViewZoom(-2);
    EXPECT_EQ(1.0f, config.getViewZoom());
    config.setViewZoom(0.5f);
    EXPECT_EQ(0.5f, config.getViewZoom());
}

// A relative log name is put behind the project folder when it is read. The name itself is not
// normalised, which is why "logs/run.log" keeps its slash after "E:\game\". An absolute name, in
// drive or leading-slash form, comes back untouched.
TEST(LaunchConfig, DebugLogPath) {
    LaunchConfig config;
    config.setProjectFolder("E:/game");
    EXPECT_EQ("E:\\game\\debug.log", config.getDebugLogPath());
    config.setDebugLogName("logs/run.log");
    EXPECT_EQ("E:\\game\\logs/run.log", config.getDebugLogPath());
    config.setDebugLogName("D:\\run.log");
    EXPECT_EQ("D:\\run.log", config.getDebugLogPath());
    config.setDebugLogName("/tmp/run.log");
    EXPECT_EQ("/tmp/run.log", config.getDebugLogPath());
}

// Only backslashes at the very end are doubled; the one inside "a\b" stays single. Left single, a
// final backslash would escape the closing quote and the argument would run on into the next one.
TEST(LaunchConfig, QuotePath) {
    const struct {
        const char* path;
        const char* quoted;
    } cases[] = {
        {"", "\"\""},
        {"a b", "\"a b\""},
        {"E:\\game\\", "\"E:\\game\\\\\""},
        {"E:\\game", "\"E:\\game\""},
        // Every trailing backslash is doubled: the argument splitting halves them before the quote.
        {"E:\\game\\\\", "\"E:\\game\\\\\\\\\""},
        {"\\", "\"\\\\\""},
        {"a\\b", "\"a\\b\""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.quoted, LaunchConfig::quotePath(c.path)) << c.path;
}

TEST(LaunchConfig, CopyKeepsEveryField) {
    LaunchConfig config;
    config.parseArguments({"exe", "-workdir", "E:/game", "-resolution", "800x600", "-listen", "0.0.0.0",
                           "-search-path", "a;b", "-debugger", "studio", "-retina-display"});
    config.setConsoleListenPort(7000);
    LaunchConfig copy;
    // The target is already constructed, so this runs copy assignment and not the copy
    // constructor.
    copy = config;
    // Comparing the rebuilt command lines covers many fields at once. The same mask must go to
    // both calls, or the texts could differ for a reason other than the copy.
    EXPECT_EQ(config.buildCommandLine(0x3FFF), copy.buildCommandLine(0x3FFF));
    EXPECT_EQ(7000, copy.getConsoleListenPort());
    EXPECT_TRUE(copy.getRetinaDisplay());
}

// The conversion works in place and replaces character by character: doubled separators stay
// doubled and the length does not change. Without a second argument the target is the backslash.
TEST(PathText, ConvertPathSeparators) {
    std::string path = "a/b\\c//d";
    convert_path_separators(path);
    EXPECT_EQ("a\\b\\c\\\\d", path);
    convert_path_separators(path, '/');
    EXPECT_EQ("a/b/c//d", path);
}

// A separator ends a part, so one at the very end opens no further empty part: "a;" gives one part
// and "a;;" gives two. Leading and inner empty parts are kept, unlike in splitPackagePaths, and
// empty text gives no parts at all.
TEST(PathText, SplitAt) {
    const struct {
        const char* text;
        Strings parts;
    } cases[] = {
        {"a;b", {"a", "b"}}, {"a;;b", {"a", "", "b"}}, {"a;", {"a"}}, {"a;;", {"a", ""}},
        {";a", {"", "a"}},   {";", {""}},               {"", {}},      {"abc", {"abc"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.parts, split_at(c.text, ';')) << c.text;
}

class LaunchConfigFiles : public ::testing::Test {
protected:
    // The current manager is cleared before the two instances are destroyed, so the helper is not
    // left pointing at a destroyed object. The scratch folder goes afterwards, as a member of the
    // fixture.
    void TearDown() override {
        engine::studio::LocalizationHelper::setCurrentManager(nullptr, false);
        engine::studio::JsonLocalizationManager::destroyInstance();
        engine::studio::BinLocalizationManager::destroyInstance();
    }
    app_test::ScratchFolder folder;
};

TEST_F(LaunchConfigFiles, CheckPaths) {
    folder.write("game/src/main.lua", "return 0");
    // Writing the script creates only game/src, so the writable folder has to be made separately.
    std::filesystem::create_directories(folder.path("game/save"));
    LaunchConfig config;
    config.setProjectFolder(folder.path("game"));
    config.setEntryScript("src/main.lua");
    EXPECT_TRUE(config.checkPaths());

    config.setWritableFolder(folder.path("game/save"));
    EXPECT_TRUE(config.checkPaths());
    // From here on one path is broken at a time and the other is put back first, so each false
    // result has a single cause. The last step moves the project folder instead, which takes the
    // placeholder-based script path with it to a folder that does not exist.
    config.setWritableFolder(folder.path("game/missing"));
    EXPECT_FALSE(config.checkPaths());
    config.setWritableFolder(folder.path("game/save"));
    config.setEntryScript("src/other.lua");
    EXPECT_FALSE(config.checkPaths());
    config.setEntryScript("src/main.lua");
    config.setProjectFolder(folder.path("nowhere"));
    EXPECT_FALSE(config.checkPaths());
}

TEST_F(LaunchConfigFiles, LanguageDataPicksTheManagerByExtension) {
    using namespace engine::studio;
    std::string json = folder.write("lang/ui.json", R"({"OK": "Bien"})");
    std::string binary = folder.write("lang/ui.csb", std::string("\x01\x02\x03", 3));

    LaunchConfig config;
    // The argument alone must load the file and make its manager current; loadLanguageData is not
    // called for this first step.
    config.parseArguments({"exe", "-language-data-path", json});
    EXPECT_EQ(JsonLocalizationManager::getInstance(), LocalizationHelper::getCurrentManager());
    EXPECT_FALSE(LocalizationHelper::isBinManager());
    EXPECT_EQ(json, JsonLocalizationManager::getInstance()->getLanguageFile());
    EXPECT_EQ("Bien", LocalizationHelper::getCurrentManager()->getLocalizationString("OK"));

    config.loadLanguageData(binary);
    EXPECT_EQ(BinLocalizationManager::getInstance(), LocalizationHelper::getCurrentManager());
    EXPECT_TRUE(LocalizationHelper::isBinManager());
    EXPECT_EQ(3u, BinLocalizationManager::getInstance()->getDataSize());

    // A file that does not load still makes its manager current.
    config.loadLanguageData(folder.path("lang/missing.json"));
    EXPECT_EQ(JsonLocalizationManager::getInstance(), LocalizationHelper::getCurrentManager());
    EXPECT_FALSE(JsonLocalizationManager::getInstance()->isLoaded());
    // The name has no dot, so "json" is not an extension here and the binary manager is chosen.
    // The JSON manager was current just before, which makes the switch visible.
    config.loadLanguageData("json");
    EXPECT_TRUE(LocalizationHelper::isBinManager());
}

}  // namespace
