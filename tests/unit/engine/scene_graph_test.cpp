/*
 * Checks who owns nodes in the scene tree, when they enter, exit and die, and how view coordinates
 * are converted. A probe node writes its life-cycle calls to a journal, so the tests can compare
 * whole sequences, including destruction. Ownership tests drain the autorelease pool by hand to
 * drop the creation references, while the running-scene test relies on the director's frame to do
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/GLView.h"

namespace {

// Records life-cycle calls in a shared journal.
class Probe : public engine::Node {
public:
    static Probe* create(std::vector<std::string>* journal, const std::string& label) {
        Probe* probe = new Probe();
        probe->_journal = journal;
        probe->setName(label);
        // Gives the creation reference to the pool, so a probe survives the next drain only if a
        // parent or the test holds it.
        probe->autorelease();
        return probe;
    }
    // The Node part is still intact while this body runs, so the name can be read. The journal
    // must outlive the probe.
    ~Probe() override { note("destroyed"); }
    void onEnter() override {
        // The base call comes first, so whatever it does for the children is journaled before this
        // node's own entry.
        engine::Node::onEnter();
        note("enter");
    }
    void onExit() override {
        engine::Node::onExit();
        note("exit");
    }
    void cleanup() override {
        engine::Node::cleanup();
        note("cleanup");
    }

private:
    void note(const char* what) { _journal->push_back(getName() + ":" + what); }
    std::vector<std::string>* _journal = nullptr;
};

class SceneGraphTest : public ::testing::Test {
protected:
    // Resetting the director can destroy probes, which still write to the journal; this runs
    // before the fixture's members go away.
    void TearDown() override { engine::Director::resetInstance(); }
    static void drain() { engine::PoolManager::getInstance()->getCurrentPool()->clear(); }
    std::vector<std::string> journal;
};

TEST_F(SceneGraphTest, ParentOwnsItsChildren) {
    engine::Node* parent = engine::Node::create();
    // Keeps the parent alive through the drain below, which takes away its creation reference.
    parent->retain();
    engine::Sprite* child = engine::Sprite::create();
    parent->addChild(child, 3, 42);
    drain();
    ASSERT_EQ(child->getReferenceCount(), 1u);  // only the parent holds it
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getChildrenCount(), 1);
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(child->getLocalZOrder(), 3);

    parent->addChild(child);  // already parented: refused
    EXPECT_EQ(parent->getChildrenCount(), 1);

    // Removal drops the parent's reference, so without this one the child would be destroyed
    // before it could be checked.
    child->retain();
    child->removeFromParent();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->release();
    parent->release();
}

TEST_F(SceneGraphTest, DestroyingAParentReleasesTheTree) {
    engine::Node* parent = engine::Node::create();
    Probe* a = Probe::create(&journal, "a");
    // "a" holds a reference to "b", so "b" cannot die first. The parent was not retained, so
    // draining the pool brings down the whole tree.
    a->addChild(Probe::create(&journal, "b"));
    parent->addChild(a);
    drain();
    EXPECT_EQ((std::vector<std::string>{"a:destroyed", "b:destroyed"}), journal);
}

TEST_F(SceneGraphTest, LifeCycleFollowsTheRunningScene) {
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::createHeadless(engine::Size(480, 320)));
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    // The scene is not running yet, so this probe enters only once the first frame has switched to
    // the scene.
    layer->addChild(Probe::create(&journal, "early"));

    director->runWithScene(scene);
    EXPECT_EQ(director->getRunningScene(), nullptr);  // switches at the next frame
    director->mainLoop();
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_TRUE(layer->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"early:enter"}));
    EXPECT_EQ(layer->getContentSize(), engine::Size(480, 320));

    journal.clear();
    layer->addChild(Probe::create(&journal, "late"));
    EXPECT_EQ(journal, (std::vector<std::string>{"late:enter"}));

    journal.clear();
    // Children leave last to first. "early" lost its pool reference in the first frame, so it dies
    // with the removal; "late" was created after that frame and lives until the next one drains
    // the pool.
    layer->removeAllChildren();
    director->mainLoop();
    EXPECT_EQ(journal, (std::vector<std::string>{"late:exit", "late:cleanup", "early:exit", "early:cleanup",
                                                 "early:destroyed", "late:destroyed"}));

    journal.clear();
    layer->addChild(Probe::create(&journal, "kept"));
    // The switch waits for the next frame, which takes the old scene down along with its probe and
    // drains the pool, so "kept" is destroyed within that frame.
    director->replaceScene(engine::Scene::create());
    director->mainLoop();
    EXPECT_EQ(journal, (std::vector<std::string>{"kept:enter", "kept:exit", "kept:cleanup", "kept:destroyed"}));
}

TEST_F(SceneGraphTest, ConvertToGLFlipsAgainstTheDesignHeight) {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::createHeadless(engine::Size(960, 640));
    // A 960x640 frame showing a 480x320 design has a scale of 2, so the frame point (100, 100)
    // becomes (50, 50). The GL flip uses the design height: 320 - 20 = 300.
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    EXPECT_EQ(director->getWinSize(), engine::Size(480, 320));
    EXPECT_EQ(director->convertToGL(engine::Vec2(10, 20)), engine::Vec2(10, 300));
    EXPECT_EQ(view->frameToDesign(engine::Vec2(100, 100)), engine::Vec2(50, 50));
}

}  // namespace
