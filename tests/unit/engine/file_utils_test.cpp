/*
 * Checks how FileUtils turns names into full paths through its search paths and resource root, and
 * how it reads what it finds. Each test gets a small directory tree under the temporary directory
 * and a reset singleton, so paths set by one test do not reach the next. File contents name their
 * directory, which lets a test tell from the text which copy was picked.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::resetInstance();
        // The process id keeps test processes running side by side apart; remove_all clears a tree
        // left behind under the same id.
        root = fs::temp_directory_path() / ("engine-fileutils-" + std::to_string(::getpid()));
        fs::remove_all(root);
        write("first/a.txt", "first a");
        write("second/a.txt", "second a");
        write("second/b.txt", "second b");
        write("res/c.txt", "root c");
        // The explicit length matters: built from a plain literal, the string would end at its
        // leading zero byte and the file would be empty.
        write("res/sub/d.bin", std::string("\0\1\2", 3));
        fs::create_directories(root / "res/emptydir");
        utils()->setPopupNotify(false);
    }
    void TearDown() override {
        fs::remove_all(root);
        engine::FileUtils::resetInstance();
    }

    void write(const std::string& relative, const std::string& content) {
        // An ofstream does not create directories, so the parents come first. The temporary stream
        // closes at the end of its statement, which puts the content on disk before any read.
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << content;
    }
    std::string at(const std::string& relative) const { return (root / relative).string(); }
    static engine::FileUtils* utils() { return engine::FileUtils::getInstance(); }

    fs::path root;
};

TEST_F(FileUtilsTest, PathsAreKeptInOrderWithForwardSlashes) {
    // Backslashes turn into slashes, but no trailing slash is added: "front\\" becomes "front/"
    // while "b" stays. Empty entries are kept, and the flag of addSearchPath chooses front or
    // back.
    utils()->setSearchPaths({"b", "", "a\\c", "a"});
    utils()->addSearchPath("front\\", true);
    utils()->addSearchPath("", false);
    EXPECT_EQ(utils()->getSearchPaths(),
              (std::vector<std::string>{"front/", "b", "", "a/c", "a", ""}));
    utils()->setDefaultResourceRootPath("\\games\\dodge\\");
    EXPECT_EQ(utils()->getDefaultResourceRootPath(), "/games/dodge/");
}

TEST_F(FileUtilsTest, LookupFollowsSearchOrderThenTheResourceRoot) {
    utils()->setDefaultResourceRootPath(at("res"));
    // a.txt exists in both directories and the earlier one wins; c.txt is in neither, so it comes
    // from the resource root. A name that is not found gives an empty string.
    utils()->setSearchPaths({at("first"), at("second")});

    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"a.txt", at("first") + "/a.txt"},
        {"b.txt", at("second") + "/b.txt"},
        {"c.txt", at("res") + "/c.txt"},
        {"sub\\d.bin", at("res") + "/sub/d.bin"},
        {"sub/d.bin", at("res") + "/sub/d.bin"},
        {"missing.txt", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(utils()->fullPathForFilename(c.name), c.expected) << c.name;

    // a.txt was already resolved to first above, so a remembered result must not outlive a change
    // of the search paths.
    utils()->addSearchPath(at("second"), true);
    EXPECT_EQ(utils()->getStringFromFile("a.txt"), "second a");
}

TEST_F(FileUtilsTest, RelativeSearchPathsSitBelowTheRootWithEitherSeparator) {
    utils()->setDefaultResourceRootPath(root.string() + "\\");
    // Relative entries are joined to the root, so "second\\" leads to second/a.txt below it.
    utils()->setSearchPaths({"second\\", "first"});
    EXPECT_EQ(utils()->getStringFromFile("a.txt"), "second a");
    EXPECT_TRUE(utils()->isFileExist("res\\c.txt"));
    EXPECT_TRUE(utils()->isDirectoryExist("res/emptydir"));
    EXPECT_FALSE(utils()->isDirectoryExist("res/c.txt"));
    EXPECT_FALSE(utils()->isFileExist("res/emptydir"));
}

TEST_F(FileUtilsTest, AbsolutePathsBypassTheSearch) {
    // b.txt is missing from first, so finding it below proves that the absolute path was used as
    // given.
    utils()->setSearchPaths({at("first")});
    EXPECT_TRUE(utils()->isAbsolutePath("/x"));
    EXPECT_TRUE(utils()->isAbsolutePath("\\x"));
    // A drive prefix counts as absolute on POSIX too, but only at the start, unlike in "x/C:".
    EXPECT_TRUE(utils()->isAbsolutePath("C:\\x"));
    EXPECT_TRUE(utils()->isAbsolutePath("d:/x"));
    EXPECT_FALSE(utils()->isAbsolutePath("x/C:"));
    EXPECT_FALSE(utils()->isAbsolutePath(""));

    EXPECT_EQ(utils()->getStringFromFile(at("second/b.txt")), "second b");
    EXPECT_TRUE(utils()->isFileExist(at("second/b.txt")));
    EXPECT_FALSE(utils()->isFileExist(at("second/none.txt")));
}

TEST_F(FileUtilsTest, DataKeepsEveryByte) {
    utils()->setDefaultResourceRootPath(at("res"));
    engine::Data data = utils()->getDataFromFile("sub/d.bin");
    // Reading must not stop at the zero byte in front; a missing file gives null data or an empty
    // string instead of an error.
    ASSERT_EQ(data.getSize(), 3);
    EXPECT_EQ(data.getBytes()[0], 0);
    EXPECT_EQ(data.getBytes()[2], 2);
    EXPECT_TRUE(utils()->getDataFromFile("nothing").isNull());
    EXPECT_EQ(utils()->getStringFromFile("nothing"), "");
}

TEST_F(FileUtilsTest, WritablePathIsTheSetOneOrAnExistingDefault) {
    const std::string fallback = utils()->getWritablePath();
    EXPECT_FALSE(fallback.empty());
    EXPECT_EQ(fallback.back(), '/');
    EXPECT_TRUE(fs::is_directory(fallback));
    // A path that was set only has its separators changed and need not exist, whereas the default
    // must be a real directory.
    utils()->setWritablePath("C:\\save\\");
    EXPECT_EQ(utils()->getWritablePath(), "C:/save/");
}

}  // namespace
