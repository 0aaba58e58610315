/*
 * Drives simulated input through a headless 480x320 view and the director's event dispatcher, then
 * checks which listeners hear it and in what order. The fixture puts a running scene in place,
 * because listeners tied to scene nodes depend on that scene. Callbacks append short strings to a
 * shared log, so one comparison checks both who was called and the sequence. Later tests follow
 * the same input into menus, controls and the notification center, where a recording script engine
 * shows what the script side is told.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ScriptEventRecords.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/extension/Control.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"
#include "recording_script_engine.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The view has to be set before the scene runs, since scene and touch coordinates rest on
        // its size. runWithScene only queues the scene; the mainLoop call makes it the running
        // one, and without it listeners bound to its nodes would stay silent.
        view = engine::GLView::createHeadless(engine::Size(480, 320));
        director()->setOpenGLView(view);
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->mainLoop();
    }
    void TearDown() override {
        // The accelerometer switch is static state on Device, so a test that turned it on would
        // otherwise change what the next one sees.
        engine::Device::setAccelerometerEnabled(false);
        // Observers left by a test hold callbacks that capture its locals by reference, so they
        // must not outlive it.
        engine::__NotificationCenter::destroyInstance();
        engine::Director::resetInstance();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // Feeds a single touch to the view by passing the addresses of the parameters as arrays of
    // length one. Coordinates are view coordinates with y growing downwards, while listeners read
    // GL coordinates with y growing upwards: y = 40 here is seen as 320 - 40 = 280. An unknown
    // phase sends nothing.
    void touch(const char* phase, intptr_t id, float x, float y) {
        const std::string p = phase;
        if (p == "began") view->handleTouchesBegin(1, &id, &x, &y);
        if (p == "moved") view->handleTouchesMove(1, &id, &x, &y);
        if (p == "ended") view->handleTouchesEnd(1, &id, &x, &y);
        if (p == "cancelled") view->handleTouchesCancel(1, &id, &x, &y);
    }

    // A one-by-one listener on a new layer of the scene that logs under `name`.
    engine::EventListenerTouchOneByOne* oneByOne(const std::string& name, int z, bool claim, bool swallow) {
        // The listener takes its place from its layer, so z decides the order: the layer with the
        // higher z is asked first.
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer, z);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The lambdas copy name and claim, since they run after this method has returned. log is
        // reached through the fixture pointer and is therefore shared by all listeners made here.
        listener->onTouchBegan = [=](engine::Touch* t, engine::Event*) {
            log.push_back(name + ":began");
            // Returning true claims the touch. A listener that returns false gets no moved or
            // ended calls for that touch id.
            return claim;
        };
        listener->onTouchMoved = [=](engine::Touch*, engine::Event*) { log.push_back(name + ":moved"); };
        listener->onTouchEnded = [=](engine::Touch* t, engine::Event*) {
            log.push_back(name + ":ended@" + std::to_string(static_cast<int>(t->getLocation().y)));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        return listener;
    }

    engine::GLView* view = nullptr;
    engine::Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputTest, TopmostClaimingSwallowerTakesTheTouch) {
    oneByOne("low", 1, true, true);
    oneByOne("high", 2, true, true);
    // Hears touches in batches, after the one-by-one listeners have had their turn. It must stay
    // silent here, because a swallowed touch is taken out of the batch.
    auto* all = engine::EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<engine::Touch*>& t, engine::Event*) {
        log.push_back("all:" + std::to_string(t.size()));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(all, scene);

    // "high" sits at z 2, so it is asked first, claims the touch and swallows it. "low" and the
    // batch listener never learn of it, and the moved and ended phases go straight to "high".
    touch("began", 1, 10, 20);
    touch("moved", 1, 10, 30);
    touch("ended", 1, 10, 40);
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "high:moved", "high:ended@280"}));
}

TEST_F(InputTest, UnclaimedOrUnswallowedTouchesGoOn) {
    oneByOne("low", 1, true, false);
    // Swallowing needs a claim: this listener has the swallow flag set but returns false, so the
    // touch still travels on to "low".
    oneByOne("high", 2, false, true);
    auto* all = engine::EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<engine::Touch*>& t, engine::Event*) {
        log.push_back("all:" + std::to_string(t.size()));
    };
    // Fixed priorities surround the scene-graph listeners: a negative one runs before them and a
    // positive one after. So -1 logs first and, among the began callbacks, this 5 logs last.
    dispatcher()->addEventListenerWithFixedPriority(all, 5);
    auto* first = engine::EventListenerTouchOneByOne::create();
    first->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        log.push_back("fixed:began");
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(first, -1);

    touch("began", 1, 0, 0);
    touch("ended", 1, 0, 0);
    // "high" did not claim: it gets no "ended"; "low" claimed without swallowing.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed:began", "high:began", "low:began", "all:1", "low:ended@320"}));
}

TEST_F(InputTest, ListenersOfNodesOutsideTheRunningSceneAreSilentAndRemovalIsDeferred) {
    engine::Layer* offstage = engine::Layer::create();
    // The layer has no parent to own it, so this reference keeps it alive for the whole test; the
    // release at the end balances it.
    offstage->retain();
    auto* silent = engine::EventListenerTouchOneByOne::create();
    silent->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        log.push_back("offstage");
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(silent, offstage);

    engine::EventListenerTouchOneByOne* self = oneByOne("self", 1, true, true);
    auto* later = oneByOne("later", 0, true, true);
    // Replaces the callback set by oneByOne with one that removes its own listener while the
    // dispatcher is calling it. Although it returns true and swallows, the claim no longer counts
    // after removal, so the same touch goes on to "later", which then gets the ended phase. The
    // second touch reaches "later" alone.
    self->onTouchBegan = [&, self](engine::Touch*, engine::Event*) {
        log.push_back("self:began");
        dispatcher()->removeEventListener(self);
        return true;
    };
    touch("began", 1, 0, 0);
    touch("ended", 1, 0, 0);
    touch("began", 2, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"self:began", "later:began", "later:ended@320", "later:began"}));
    EXPECT_FALSE(self->isRegistered());
    EXPECT_TRUE(later->isRegistered());
    offstage->release();
}

TEST_F(InputTest, KeyboardCustomAndAccelerationListeners) {
    auto* keys = engine::EventListenerKeyboard::create();
    // With only the release callback set, the KEY_BACK press leaves no trace in the log; the
    // KEY_MENU release appears as its enum value, 18.
    keys->onKeyReleased = [&](engine::EventKeyboard::KeyCode code, engine::Event*) {
        log.push_back("released:" + std::to_string(static_cast<int>(code)));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    engine::EventKeyboard pressed(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    engine::EventKeyboard released(engine::EventKeyboard::KeyCode::KEY_MENU, false);
    dispatcher()->dispatchEvent(&pressed);
    dispatcher()->dispatchEvent(&released);

    // The event carries just an untyped pointer, so sender and listener must agree that it points
    // to an int, and the variable has to live until the dispatch returns.
    int payload = 7;
    dispatcher()->addCustomEventListener("APP.EVENT", [&](engine::EventCustom* e) {
        log.push_back(e->getEventName() + ":" + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    dispatcher()->dispatchCustomEvent("APP.EVENT", &payload);
    // Custom events are matched by name, so this one finds no listener and logs nothing.
    dispatcher()->dispatchCustomEvent("OTHER", &payload);

    dispatcher()->addEventListenerWithFixedPriority(
        engine::EventListenerAcceleration::create([&](engine::Acceleration* a, engine::Event*) {
            // std::to_string prints six decimals, and a float could not hold 123456.789 closely
            // enough to give 123456.789000. The expected text therefore also checks that the
            // timestamp keeps double precision.
            log.push_back("acc:" + std::to_string(a->timestamp));
        }),
        1);
    // While the accelerometer is off the sample is refused and false comes back, so the timestamp
    // 1.5 must not show up in the log.
    EXPECT_FALSE(engine::Device::dispatchAcceleration({0, 0, 1, 1.5}));
    engine::Device::setAccelerometerEnabled(true);
    EXPECT_TRUE(engine::Device::dispatchAcceleration({0, 0, 1, 123456.789}));
    EXPECT_EQ(log, (std::vector<std::string>{"released:18", "APP.EVENT:7", "acc:123456.789000"}));
}

TEST_F(InputTest, TappingAMenuItemActivatesItAndTellsTheScriptEngine) {
    RecordingScriptEngine script;
    std::vector<engine::Node*> clicked;
    script.onEvent = [&](engine::ScriptEventRecord* event) {
        // The kind tells which record type data points to, so it has to be checked before the
        // cast.
        if (event->kind == engine::MENU_CLICK_EVENT)
            clicked.push_back(static_cast<engine::MenuClickEventRecord*>(event->data)->menuItem);
        return 0;
    };
    engine::MenuItem* item = engine::MenuItem::create([&](engine::Ref*) { log.push_back("callback"); });
    item->setContentSize(engine::Size(40, 20));
    item->setPosition(100, 0);  // relative to the menu at the centre: (340, 160) in GL
    engine::Menu* menu = engine::Menu::createWithArray({item});
    scene->addChild(menu);

    touch("began", 1, 10, 10);  // misses: not claimed
    touch("ended", 1, 10, 10);
    EXPECT_TRUE(clicked.empty());
    // In GL coordinates this is (345, 165), 5 units right of and above the item's position and so
    // inside its 40x20 area. The item is selected on began and activated on ended, which also
    // clears the selection.
    touch("began", 2, 345, 320 - 165);
    EXPECT_TRUE(item->isSelected());
    touch("ended", 2, 345, 320 - 165);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(log, (std::vector<std::string>{"callback"}));
    EXPECT_EQ(clicked, (std::vector<engine::Node*>{item}));
}

TEST_F(InputTest, ControlSendsItsWholeMaskOnceAndNotificationsFindScriptObservers) {
    RecordingScriptEngine script;
    std::vector<int> masks;
    script.onEvent = [&](engine::ScriptEventRecord* event) {
        // The record holds a pointer to the mask, so the value is copied out while the event is
        // being handled.
        if (event->kind == engine::CONTROL_EVENT) masks.push_back(*static_cast<engine::ControlEventRecord*>(event->data)->mask);
        return 0;
    };
    engine::extension::Control* control = engine::extension::Control::create();
    // 10 combines the bits 2 and 8. One event carrying 10 must arrive, not one event for each bit.
    control->sendActionsForControlEvents(10);
    control->sendActionsForControlEvents(engine::extension::Control::EventType::VALUE_CHANGED);
    EXPECT_EQ(masks, (std::vector<int>{10, 256}));

    auto* center = engine::__NotificationCenter::getInstance();
    int heard = 0;
    center->addObserver(scene, [&](engine::Ref*) { ++heard; }, "native", nullptr);
    // Two targets register under the same name. Lookup by name gives the handler registered first,
    // 33, and a native observer gives 0 because it has no script handler.
    center->registerScriptObserver(scene, 33, "scripted");
    center->registerScriptObserver(control, 34, "scripted");
    EXPECT_EQ(center->getObserverHandlerByName("scripted"), 33);
    EXPECT_EQ(center->getObserverHandlerByName("native"), 0);
    center->postNotification("native");
    // The script engine is told once per post, not once per script observer, so two registrations
    // still leave a single entry.
    center->postNotification("scripted");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(script.notifications, (std::vector<std::string>{"scripted"}));
    // Removal goes by target and name together: handler 33 is dropped, and the lookup then finds
    // 34, which belongs to the other target.
    center->unregisterScriptObserver(scene, "scripted");
    EXPECT_EQ(script.droppedHandlers, (std::vector<int>{33}));
    EXPECT_EQ(center->getObserverHandlerByName("scripted"), 34);
}

}  // namespace
