/*
 * Checks when the scheduler calls its timers, per-frame updates, script handlers and functions
 * queued from another thread. The tests use a scheduler of their own and pass the elapsed time to
 * update by hand, so no clock is involved. Callbacks note their calls in vectors, which show the
 * count and order and often the time passed in.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/ScriptEventRecords.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "recording_script_engine.h"

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Director::resetInstance(); }
    engine::Scheduler scheduler;
    std::vector<std::string> calls;
    // The addresses identify targets when scheduling, pausing and removing; the values play no
    // part.
    int a = 0, b = 0;  // targets
};

TEST_F(SchedulerTest, TimersFollowIntervalDelayAndRepeat) {
    std::vector<float> everyFrame, everyHalf, onceAfterDelay, threeTimes;
    scheduler.schedule([&](float dt) { everyFrame.push_back(dt); }, &a, 0.0f, false, "frame");
    scheduler.schedule([&](float dt) { everyHalf.push_back(dt); }, &a, 0.5f, false, "half");
    // After the target come interval, repeat and delay. A repeat of 0 means one call, and a repeat
    // of 2, as in the next timer, means three.
    scheduler.schedule([&](float dt) { onceAfterDelay.push_back(dt); }, &b, 0.0f, 0, 0.75f, false, "once");
    scheduler.schedule([&](float dt) { threeTimes.push_back(dt); }, &b, 0.0f, 2, 0.0f, false, "three");
    // Six steps of 0.25 s make 1.5 s, so the half-second timer fires three times and the delayed
    // one at 0.75 s. 0.25 is exact in binary, so the sums can be compared for equality.
    for (int i = 0; i < 6; ++i) scheduler.update(0.25f);

    EXPECT_EQ(everyFrame.size(), 6u);
    EXPECT_EQ(everyHalf, (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(onceAfterDelay, (std::vector<float>{0.75f}));
    EXPECT_EQ(threeTimes.size(), 3u);
    EXPECT_FALSE(scheduler.isScheduled("once", &b));
    EXPECT_TRUE(scheduler.isScheduled("half", &a));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityAndPausedTargetsWait) {
    scheduler.scheduleUpdate(&a, 5, false, [&](float) { calls.push_back("a"); });
    // Lower priority numbers run first, so "b" at -5 comes before "a" at 5 although it was added
    // later.
    scheduler.scheduleUpdate(&b, -5, false, [&](float) { calls.push_back("b"); });
    scheduler.update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));

    calls.clear();
    scheduler.pauseTarget(&b);
    scheduler.update(0.1f);
    scheduler.resumeTarget(&b);
    scheduler.update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(SchedulerTest, EntriesChangedDuringAnUpdateTakeEffectSafely) {
    scheduler.scheduleUpdate(&a, 0, false, [&](float) {
        calls.push_back("a");
        // "b" would be next in this pass, but removing it takes effect at once and it is skipped.
        scheduler.unscheduleUpdate(&b);
        // An entry added during a pass waits for the next one, where its priority of -1 puts it
        // ahead of "a". The address of calls serves as a third target.
        scheduler.scheduleUpdate(&calls, -1, false, [&](float) { calls.push_back("new"); });
    });
    scheduler.scheduleUpdate(&b, 1, false, [&](float) { calls.push_back("b"); });
    scheduler.update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    scheduler.update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"new", "a"}));
}

TEST_F(SchedulerTest, ScriptEntriesSendScheduleEventsAndReleaseTheirHandler) {
    RecordingScriptEngine script;
    std::vector<std::pair<int, float>> fired;
    script.onEvent = [&](engine::ScriptEventRecord* event) {
        auto* data = static_cast<engine::ScheduleEventRecord*>(event->data);
        EXPECT_EQ(event->kind, engine::SCHEDULE_EVENT);
        fired.emplace_back(data->handler, data->elapsed);
        return 0;
    };
    const unsigned int every = scheduler.scheduleScriptFunc(7, 0.0f, false);
    const unsigned int paused = scheduler.scheduleScriptFunc(8, 0.0f, true);
    // Two steps of 0.25 s are needed to reach its interval, so it fires once, in the second
    // update, with an elapsed time of 0.5.
    const unsigned int slow = scheduler.scheduleScriptFunc(9, 0.5f, false);
    EXPECT_NE(every, 0u);
    EXPECT_NE(every, paused);
    scheduler.update(0.25f);
    scheduler.update(0.25f);
    EXPECT_EQ(fired, (std::vector<std::pair<int, float>>{{7, 0.25f}, {7, 0.25f}, {9, 0.5f}}));

    scheduler.unscheduleScriptEntry(every);
    // Removing an entry a second time does nothing, so handler 7 is dropped exactly once.
    scheduler.unscheduleScriptEntry(every);
    EXPECT_EQ(script.droppedHandlers, (std::vector<int>{7}));
    fired.clear();
    // Nothing may fire here: 7 is gone, 8 is paused, and 9 has gathered just 0.25 s of its next
    // 0.5 s.
    scheduler.update(0.25f);
    EXPECT_TRUE(fired.empty());
    scheduler.unscheduleScriptEntry(slow);
    scheduler.unscheduleScriptEntry(paused);
}

TEST_F(SchedulerTest, FunctionsFromOtherThreadsRunOnTheNextUpdate) {
    std::vector<int> order;
    std::thread worker([&] {
        // The index is copied, because the function runs after the loop has moved on. The worker
        // only queues; order is written later by the thread that calls update, so it needs no
        // lock.
        for (int i = 0; i < 100; ++i) scheduler.performFunctionInEngineThread([&order, i] { order.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    // Runs the queue even with no time passed, in the order in which the functions were added.
    scheduler.update(0.0f);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(SchedulerTest, APerFrameCallbackRunsEveryFrameUntilItsTargetIsUnscheduled) {
    int frames = 0;
    scheduler.schedulePerFrame([&](float) { ++frames; }, &a, 0, false);
    scheduler.schedulePerFrame([&](float) { calls.push_back("paused"); }, &b, 0, true);
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    // Stops the callback after two frames, so the third update leaves the count at 2. The entry
    // for the other target was scheduled as paused and never runs.
    scheduler.unscheduleAllForTarget(&a);
    scheduler.update(0.1f);
    EXPECT_EQ(2, frames);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
