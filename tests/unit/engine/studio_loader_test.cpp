/*
 * Checks that loading a scene by name gives objects or null, and how a timeline's current frame
 * moves as it is stepped. The fixture writes a tiny scene into a temporary folder and points the
 * file lookup there, so the names used in the tests resolve against that folder. Two timeline
 * tests need no file and drive the frame counter by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/studio/ActionTimeline.h"
#include "engine/studio/CSLoader.h"

namespace {

using engine::studio::timeline::ActionTimeline;
using engine::studio::timeline::ActionTimelineCache;

class StudioLoader : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() / ("studio_loader_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test looks it up.
        std::ofstream(folder / "scene.csb") << "csb";
        engine::FileUtils::getInstance()->setSearchPaths({folder.string() + "/"});
    }
    void TearDown() override {
        engine::Director::resetInstance();
        engine::FileUtils::resetInstance();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(StudioLoader, AFoundFileGivesANewNodeAndATimelineAMissingOneNothing) {
    engine::CSLoader* loader = engine::CSLoader::getInstance();
    engine::Node* node = loader->createNode("scene.csb");
    ASSERT_NE(nullptr, node);
    EXPECT_NE(node, loader->createNodeWithFlatBuffersForSimulator("scene.csb"));
    EXPECT_EQ(nullptr, loader->createNode("missing.csb"));
    EXPECT_EQ(nullptr, loader->createNodeWithFlatBuffersForSimulator(""));

    ActionTimelineCache* cache = ActionTimelineCache::getInstance();
    ActionTimeline* timeline = cache->createActionWithFlatBuffersForSimulator("scene.csb");
    ASSERT_NE(nullptr, timeline);
    EXPECT_EQ(ActionTimelineCache::SIMULATOR_END_FRAME, timeline->getEndFrame());
    EXPECT_EQ(nullptr, cache->createActionWithFlatBuffersForSimulator("missing.csd"));
}

TEST_F(StudioLoader, ATimelinePlaysFromItsStartFrameAndLoops) {
    ActionTimeline* timeline = ActionTimeline::create(4);
    timeline->gotoFrameAndPlay(2);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(2, timeline->getCurrentFrame());

    // Play starts at 2 with end frame 4: the steps give 3, then 4, then wrap to 2. The end frame
    // is shown before the wrap, and the wrap goes to the start frame, not to 0.
    const struct {
        int frames;
        int current;
    } steps[] = {{1, 3}, {1, 4}, {1, 2}, {2, 4}, {1, 2}};
    for (const auto& s : steps) {
        for (int i = 0; i < s.frames; ++i) timeline->step(ActionTimeline::FRAME_INTERVAL);
        EXPECT_EQ(s.current, timeline->getCurrentFrame());
    }
    EXPECT_FALSE(timeline->isDone());
}

TEST_F(StudioLoader, APlayWithoutLoopStopsAtTheEnd) {
    ActionTimeline* timeline = ActionTimeline::create(2);
    timeline->gotoFrameAndPlay(0, false);
    // Two steps reach frame 2; the other three must leave it there.
    for (int i = 0; i < 5; ++i) timeline->step(ActionTimeline::FRAME_INTERVAL);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(2, timeline->getCurrentFrame());
}

}  // namespace
