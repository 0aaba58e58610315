/*
 * Checks the order of enter, exit, cleanup and update calls for nodes, components and actions, as
 * seen by native code and by the script engine. The fixture's event handler turns script events
 * into short strings in a journal, and native callbacks write to the same journal, so the two can
 * be compared in sequence. Frames are stepped by hand through the director's mainLoop, with a
 * fixed frame time where actions need one. The journal is cleared once the scene is running, so
 * tests start from an empty record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ScriptEventRecords.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Component.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/platform/GLView.h"
#include "recording_script_engine.h"

namespace {

class ProbeComponent : public engine::Component {
public:
    // The journal is borrowed, not owned, and must outlive the component.
    explicit ProbeComponent(std::vector<std::string>* journal) : _journal(journal) {}
    void onEnter() override { _journal->push_back("component:enter"); }
    void onExit() override { _journal->push_back("component:exit"); }
    void update(float dt) override { _journal->push_back("component:update"); }

private:
    std::vector<std::string>* _journal;
};

class LifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Indexed by the action number in a node event, so the order of the names must match those
        // numbers: 0 is "enter" and 4 is "cleanup". The array is static because the handler reads
        // it long after SetUp has returned.
        static const char* names[] = {"enter", "exit", "enterTransitionFinish", "exitTransitionStart", "cleanup"};
        script.onEvent = [this](engine::ScriptEventRecord* event) {
            if (event->kind == engine::NODE_EVENT) {
                auto* data = static_cast<engine::NodeEventRecord*>(event->data);
                journal.push_back(data->node->getName() + ":" + names[*data->action]);
            } else if (event->kind == engine::CALL_FUNC_EVENT) {
                auto* data = static_cast<engine::CallFuncEventRecord*>(event->data);
                // A call-function event may come without a target, which is journaled as "none".
                journal.push_back("callfunc:" + (data->target ? data->target->getName() : std::string("none")));
            } else if (event->kind == engine::SCHEDULE_EVENT) {
                journal.push_back("update:" + std::to_string(static_cast<engine::ScheduleEventRecord*>(event->data)->handler));
            }
            return 0;
        };
        director()->setOpenGLView(engine::GLView::createHeadless(engine::Size(480, 320)));
        scene = engine::Scene::create();
        scene->setName("scene");
        director()->runWithScene(scene);
        director()->mainLoop();
        // The handler was already set when the scene entered, so its own events are dropped here.
        journal.clear();
    }
    // Runs before the fixture's members are destroyed, so events sent while the director is torn
    // down still find a live script engine and journal.
    void TearDown() override { engine::Director::resetInstance(); }
    static engine::Director* director() { return engine::Director::getInstance(); }

    RecordingScriptEngine script;
    std::vector<std::string> journal;
    engine::Scene* scene = nullptr;
};

TEST_F(LifeCycleTest, NodeEventsReachTheScriptEngineInOrder) {
    engine::Layer* layer = engine::Layer::create();
    layer->setName("layer");
    engine::Node* child = engine::Node::create();
    child->setName("child");
    layer->addChild(child);
    // The scene is already running, so the whole subtree enters inside this call without waiting
    // for a frame, children before their parent.
    scene->addChild(layer);
    EXPECT_EQ(journal, (std::vector<std::string>{"child:enter", "layer:enter", "child:enterTransitionFinish",
                                                 "layer:enterTransitionFinish"}));
    journal.clear();
    // Removal goes through the subtree three times: exitTransitionStart, then exit, both child
    // first, and finally cleanup, which goes parent first.
    layer->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"child:exitTransitionStart", "layer:exitTransitionStart",
                                                 "child:exit", "layer:exit", "layer:cleanup", "child:cleanup"}));
}

TEST_F(LifeCycleTest, ComponentsFollowTheirNode) {
    engine::Node* node = engine::Node::create();
    node->setName("node");
    // The test owns the reference from new. addComponent takes one of its own, so after the
    // release below the node alone keeps the component alive.
    auto* component = new ProbeComponent(&journal);
    component->setName("probe");
    EXPECT_TRUE(node->addComponent(component));
    // A second add of the same component is refused.
    EXPECT_FALSE(node->addComponent(component));
    component->release();
    EXPECT_EQ(node->getComponent("probe"), component);

    scene->addChild(node);
    // One frame gives the component one update. Around it, the component hears both enter and exit
    // before the node's own event is sent.
    director()->mainLoop();
    node->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"component:enter", "node:enter", "node:enterTransitionFinish",
                                                 "component:update", "node:exitTransitionStart", "component:exit",
                                                 "node:exit", "node:cleanup"}));
}

TEST_F(LifeCycleTest, ScriptUpdateHandlerRunsWhileTheNodeRunsAndIsReleased) {
    engine::Node* node = engine::Node::create();
    node->setName("node");
    // The node has no parent during the next frame, and the end of a frame drains the autorelease
    // pool, so without this reference it would be destroyed. Once the scene holds it, the
    // reference is given back.
    node->retain();
    node->scheduleUpdateWithPriorityLua(42, 0);
    director()->mainLoop();  // not running yet: paused
    scene->addChild(node);
    node->release();
    journal.clear();
    director()->mainLoop();
    EXPECT_EQ(journal, (std::vector<std::string>{"update:42"}));
    // Unscheduling must also hand handler 42 back to the script engine, or the script function
    // would stay referenced.
    node->unscheduleUpdate();
    EXPECT_EQ(script.droppedHandlers, (std::vector<int>{42}));
}

TEST_F(LifeCycleTest, SequenceRunsCallFuncWithItsTarget) {
    engine::Node* node = engine::Node::create();
    node->setName("mover");
    scene->addChild(node);
    journal.clear();
    engine::Vector<engine::FiniteTimeAction*> steps;
    steps.pushBack(engine::MoveTo::create(0.5f, engine::Vec2(100, 0)));
    // An instant action adds no time, so the sequence lasts 0.5 s in total and the callback is due
    // at the moment the move ends.
    steps.pushBack(engine::CallFuncN::create([&](engine::Node* target) { journal.push_back("native:" + target->getName()); }));
    node->runAction(engine::Sequence::create(steps));

    director()->mainLoop(0.25f);  // first tick starts the move at 0
    // The first tick counts as zero, so 0.25 s of the 0.5 s move has now passed and x is halfway,
    // at 50. The third tick completes the move and runs the callback in the same frame, the native
    // function before the script event.
    director()->mainLoop(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    EXPECT_TRUE(journal.empty());
    director()->mainLoop(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"native:mover", "callfunc:mover"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(LifeCycleTest, RepeatForeverAndCleanupStopActions) {
    engine::Node* node = engine::Node::create();
    node->setName("n");
    scene->addChild(node);
    int runs = 0;
    engine::Vector<engine::FiniteTimeAction*> steps;
    steps.pushBack(engine::DelayTime::create(0.1f));
    steps.pushBack(engine::CallFunc::create([&] { ++runs; }));
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
    // The first of the 11 ticks counts as zero, leaving 10 x 0.05 = 0.5 s, which is five rounds of
    // 0.1 s.
    for (int i = 0; i < 11; ++i) director()->mainLoop(0.05f);
    EXPECT_EQ(runs, 5);
    node->removeFromParent();
    // These four frames would be long enough for two more rounds, so an unchanged count shows that
    // removal stopped the action.
    for (int i = 0; i < 4; ++i) director()->mainLoop(0.05f);
    EXPECT_EQ(runs, 5);
}

}  // namespace
