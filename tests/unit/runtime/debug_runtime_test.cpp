/*
 * Checks how DebugRuntime puts its own folders in front of the engine's search paths, and where
 * FileServer places its upload folder. The writable path must be set before the FileServer is
 * first used, because the upload folder is derived from it at that moment. Results are read from
 * FileUtils and from the global lastProjectRoot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "lib/runtime/DebugRuntime.h"
#include "lib/runtime/FileServer.h"

namespace {

using Strings = std::vector<std::string>;

class DebugRuntimeSetUp : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::resetInstance();
        files()->setWritablePath("C:\\save\\");
        // Seeds two entries so that the tests can see existing paths kept, in order, behind the
        // new ones.
        files()->setSearchPaths({"earlier/", ""});
    }
    void TearDown() override {
        DebugRuntime::resetInstance();
        FileServer::dropInstance();
        engine::FileUtils::resetInstance();
    }
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
};

TEST_F(DebugRuntimeSetUp, UploadFolderThenFirstSearchPathsThenTheProjectInFront) {
    LaunchConfig config;
    // The list is split at the semicolon. The project folder gains a trailing separator and
    // appears with forward slashes in the search paths, but with backslashes in lastProjectRoot.
    config.parseArguments({"player", "-workdir", "D:/proj", "-first-search-path", "A;B"});
    DebugRuntime::getInstance()->adoptLaunchConfig(config);
    EXPECT_EQ((Strings{"C:/save/debugruntime/", "A", "B", "D:/proj/", "earlier/", ""}), files()->getSearchPaths());
    EXPECT_EQ("D:\\proj\\", lastProjectRoot);
    EXPECT_EQ("D:\\proj\\", DebugRuntime::getInstance()->getLaunchConfig().getProjectFolder());
}

TEST_F(DebugRuntimeSetUp, WithoutAProjectTheExecutablesFolderStandsInItsPlace) {
    DebugRuntime::getInstance()->adoptLaunchConfig(LaunchConfig());
    // Resolves the link to the real executable; parent_path leaves no trailing slash, and none is
    // expected.
    const std::string executable = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    EXPECT_EQ((Strings{"C:/save/debugruntime/", executable, "earlier/", ""}), files()->getSearchPaths());
    EXPECT_EQ(executable, lastProjectRoot);
}

TEST_F(DebugRuntimeSetUp, TheUploadFolderIsFixedWhenTheServerIsMade) {
    const struct {
        const char* writable;
        const char* folder;
    } cases[] = {
        {"C:\\save\\", "C:/save/debugruntime/"},
        {"/home/u/.local/share/player/", "/home/u/.local/share/player/debugruntime/"},
    };
    for (const auto& c : cases) {
        // Without this the second case would still see the folder of the first.
        FileServer::dropInstance();
        files()->setWritablePath(c.writable);
        EXPECT_EQ(c.folder, FileServer::getInstance()->getReceiveFolder()) << c.writable;
        files()->setWritablePath("E:\\elsewhere\\");
        EXPECT_EQ(c.folder, FileServer::getInstance()->getReceiveFolder()) << c.writable;
    }
}

TEST_F(DebugRuntimeSetUp, EverySetUpPutsItsPathsInFrontAgain) {
    DebugRuntime* runtime = DebugRuntime::getInstance();
    runtime->setProjectRoot("P1");
    runtime->setProjectRoot("P2");
    // Nothing is removed or merged: the second call goes in front of the first, so the upload
    // folder appears twice.
    EXPECT_EQ((Strings{"C:/save/debugruntime/", "P2", "C:/save/debugruntime/", "P1", "earlier/", ""}),
              files()->getSearchPaths());
    EXPECT_EQ("P2", lastProjectRoot);
}

}  // namespace
