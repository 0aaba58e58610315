// The road of one event: input enters through the view, the device or the
// dispatcher, a layer's listener sends the script event as the layer input
// bindings do, and the layer's Lua handler answers.
#include <cstdint>
#include <vector>

#include "engine/base/ScriptEventRecords.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "handlers_fixture.h"

namespace {

using namespace engine;

// Goes through the static sendEvent, so the event reaches whichever script engine is installed,
// here the fixture's. The record lives on this stack frame and is gone once the answer is back.
int send(ScriptEventKind kind, void* data) {
    ScriptEventRecord event{kind, data};
    return ScriptEngineManager::sendEvent(&event);
}

// Returns the handler's answer, which the began listener turns into its claim; the other phases
// drop it.
int send_touch(Layer* layer, int phase, Touch* touch, Event* event) {
    LayerTouchEventRecord data{phase, layer, touch, event};
    return send(LAYER_TOUCH_EVENT, &data);
}

// Passes the address of the caller's vector, so the list has to live until the handler has
// returned. No answer comes back, as all-at-once touches are not claimed.
void send_touches(Layer* layer, int phase, const std::vector<Touch*>& touches, Event* event) {
    LayerTouchesEventRecord data{phase, layer, &touches, event};
    send(LAYER_TOUCHES_EVENT, &data);
}

}  // namespace

class LayerInputTest : public HandlersTest {
protected:
    void SetUp() override {
        HandlersTest::SetUp();
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        Director::getInstance()->runWithScene(scene);
        // A frame of zero length lets the director act on the new scene before a test sends input,
        // without any time passing.
        Director::getInstance()->mainLoop(0);
    }

    // Binds all four phases of a single touch to the layer's script event. Only the began callback
    // has a result: any answer other than 0 claims the touch, and the later phases follow just for
    // a claimed one.
    void listenOneByOne(bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The callbacks capture a copy of the pointer, so they do not depend on the fixture
        // object.
        Layer* l = layer;
        listener->onTouchBegan = [l](Touch* t, Event* e) { return send_touch(l, kTouchBegan, t, e) != 0; };
        listener->onTouchMoved = [l](Touch* t, Event* e) { send_touch(l, kTouchMoved, t, e); };
        listener->onTouchEnded = [l](Touch* t, Event* e) { send_touch(l, kTouchEnded, t, e); };
        listener->onTouchCancelled = [l](Touch* t, Event* e) { send_touch(l, kTouchCancelled, t, e); };
        layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    }

    // Feeds one touch into the view as the platform would, in view coordinates with y growing
    // downwards. The id ties the phases of one finger together, so a test must repeat it from
    // began to ended.
    void touch(int phase, intptr_t id, float x, float y) {
        GLView* view = Director::getInstance()->getOpenGLView();
        const intptr_t ids[] = {id};
        const float xs[] = {x}, ys[] = {y};
        switch (phase) {
            case kTouchBegan: view->handleTouchesBegin(1, ids, xs, ys); break;
            case kTouchMoved: view->handleTouchesMove(1, ids, xs, ys); break;
            case kTouchEnded: view->handleTouchesEnd(1, ids, xs, ys); break;
            default: view->handleTouchesCancel(1, ids, xs, ys); break;
        }
    }

    Layer* layer = nullptr;
};

TEST_F(LayerInputTest, TheBeganResultClaimsTheTouch) {
    listenOneByOne(true);
    // The handler calls the global answer each time it runs, so the loop below can change the
    // result by redefining that function instead of storing a new handler.
    record(layer, 4, "answer()");
    run("function answer() return true end");
    touch(kTouchBegan, 1, 100, 40);
    touch(kTouchMoved, 1, 110, 50);
    touch(kTouchEnded, 1, 120, 60);
    // The y values are turned over against the view height of 640: 40 becomes 600, 50 becomes 590
    // and 60 becomes 580.
    EXPECT_EQ(callsSoFar(),
              "string:began number:100 number:600 | string:moved number:110 number:590 | "
              "string:ended number:120 number:580");

    // An unclaimed touch ends where it began for this listener.
    for (const char* answer : {"false", "nil", "'abc'", "error('no claim')", "0"}) {
        // Each of these answers comes back as 0: a script error and a text that is no number count
        // as no claim, just like a plain 0.
        run(std::string("calls = {} function answer() return ") + answer + " end");
        touch(kTouchBegan, 2, 5, 5);
        touch(kTouchMoved, 2, 6, 6);
        touch(kTouchEnded, 2, 7, 7);
        EXPECT_EQ(callsSoFar(), "string:began number:5 number:635") << answer;
    }
}

TEST_F(LayerInputTest, ASwallowedTouchHidesItFromLaterListeners) {
    listenOneByOne(true);
    record(layer, 4, "true");
    int seenBelow = 0;
    auto* below = EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&seenBelow](Touch*, Event*) { return ++seenBelow > 0; };
    // Priority 1 puts this listener behind the layer's scene-graph one, so it hears of a touch
    // only if the layer lets it pass.
    layer->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    touch(kTouchBegan, 1, 10, 10);
    EXPECT_EQ(seenBelow, 0);
    // Replaces the claiming handler while the listener still has swallowing switched on, which
    // shows that swallowing needs a claim.
    handlers->setObjectHandler(layer, store("function() return false end"), Kind::LAYER_TOUCHES);
    touch(kTouchBegan, 2, 10, 10);
    EXPECT_EQ(seenBelow, 1);
}

TEST_F(LayerInputTest, AllAtOnceTouchesArriveAsAFlatTable) {
    auto* listener = EventListenerTouchAllAtOnce::create();
    Layer* l = layer;
    listener->onTouchesBegan = [l](const std::vector<Touch*>& t, Event* e) { send_touches(l, kTouchBegan, t, e); };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    record(layer, 4);
    // table.concat accepts only numbers and strings, so this also proves that no touch objects are
    // in the table.
    run("function describe(phase, t) return phase .. ' ' .. table.concat(t, ',') end");
    GLView* view = Director::getInstance()->getOpenGLView();
    const intptr_t ids[] = {5, 8};
    const float xs[] = {1, 2}, ys[] = {3, 4};
    view->handleTouchesBegin(2, ids, xs, ys);
    // Three entries per touch, x, y and id: (1, 3) with id 5 gives 1, 637, 5 and (2, 4) with id 8
    // gives 2, 636, 8.
    EXPECT_EQ(callsSoFar(), "began 1,637,5,2,636,8");
}

TEST_F(LayerInputTest, ReleasedKeysAndAccelerometerSamples) {
    auto* keys = EventListenerKeyboard::create();
    Layer* l = layer;
    keys->onKeyReleased = [l](EventKeyboard::KeyCode code, Event*) {
        LayerKeypadEventRecord data{static_cast<int>(code), l};
        send(KEYPAD_EVENT, &data);
    };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
    record(layer, 5);
    // The listener sends an event for all three keys, but backspace has no name for the script and
    // leaves no entry.
    for (auto code : {EventKeyboard::KeyCode::KEY_BACK, EventKeyboard::KeyCode::KEY_BACKSPACE,
                      EventKeyboard::KeyCode::KEY_MENU}) {
        EventKeyboard released(code, false);
        layer->getEventDispatcher()->dispatchEvent(&released);
    }
    EXPECT_EQ(callsSoFar(), "string:backClicked | string:menuClicked");

    run("calls = {}");
    auto* samples = EventListenerAcceleration::create([l](Acceleration* a, Event*) {
        LayerAccelerometerEventRecord data{l, a};
        send(ACCELEROMETER_EVENT, &data);
    });
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(samples, layer);
    record(layer, 6);
    Device::setAccelerometerEnabled(true);
    Acceleration sample;
    sample.x = 0.5;
    sample.timestamp = 2;
    EXPECT_TRUE(Device::dispatchAcceleration(sample));
    // The switch belongs to the static Device and not to the fixture, so the test turns it off
    // again.
    Device::setAccelerometerEnabled(false);
    // The y and z that were not set arrive as 0 and keep their places.
    EXPECT_EQ(callsSoFar(), "number:0.5 number:0 number:0 number:2");
}
