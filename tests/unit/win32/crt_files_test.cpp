/*
 * Runs the C runtime's file calls on paths with slashes and with backslashes, and checks that both
 * spellings reach the same files and that failures set errno. Each test works in a fresh directory
 * that the fixture makes beforehand and removes afterwards.
 */
#include <direct.h>
#include <io.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class CrtFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X's, so the pattern must be a writable
        // array.
        char pattern[] = "/tmp/win32-crt-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        root = pattern;
    }
    void TearDown() override {
        std::string command = "rm -rf '" + root + "'";
        EXPECT_EQ(0, std::system(command.c_str()));
    }
    static std::string backslashed(std::string path) {
        for (char& c : path)
            if (c == '/') c = '\\';
        return path;
    }
    std::string root;
};

TEST_F(CrtFiles, BackslashPathsReachTheSameFiles) {
    ASSERT_EQ(0, _mkdir(backslashed(root + "/save").c_str()));
    EXPECT_EQ(0, _access((root + "/save").c_str(), 0));

    std::FILE* file = std::fopen(backslashed(root + "/save/debug.log").c_str(), "w");
    ASSERT_NE(nullptr, file);
    std::fputs("line", file);
    std::fclose(file);
    EXPECT_EQ(0, ::access((root + "/save/debug.log").c_str(), F_OK));
    // Mode 6 asks for reading (4) and writing (2) together, where mode 0 asks only whether the
    // file exists.
    EXPECT_EQ(0, _access(backslashed(root + "/save/debug.log").c_str(), 6));

    EXPECT_EQ(0, std::remove(backslashed(root + "/save/debug.log").c_str()));
    EXPECT_EQ(-1, _access((root + "/save/debug.log").c_str(), 0));
    EXPECT_EQ(ENOENT, errno);
}

TEST_F(CrtFiles, Failures) {
    EXPECT_EQ(-1, _mkdir(root.c_str()));
    EXPECT_EQ(EEXIST, errno);
    // Only the last component would be created, so the missing parent "a" gives ENOENT.
    EXPECT_EQ(-1, _mkdir((root + "\\a\\b").c_str()));
    EXPECT_EQ(ENOENT, errno);
    // Mode 1 is refused as an invalid argument, although the directory exists.
    EXPECT_EQ(-1, _access(root.c_str(), 1));
    EXPECT_EQ(EINVAL, errno);
    EXPECT_EQ(nullptr, std::fopen(nullptr, "r"));
    EXPECT_EQ(EINVAL, errno);
}

}  // namespace
