// Script events (LuaEngine::dispatchScriptEvent and the direct handler calls):
// what each kind pushes, what comes back, and what calls nothing.
#include <cmath>
#include <functional>
#include <vector>

#include "engine/base/ScriptEventRecords.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"
#include "engine/extension/Control.h"
#include "handlers_fixture.h"

namespace {

using engine::ScriptEventRecord;

// An engine object of a class that no script binding declares.
class Undeclared : public engine::Ref {};

// Takes view coordinates, with y growing downwards; handlers see 640 - y.
engine::Touch* touch_at(int id, float x, float y) {
    engine::Touch* touch = engine::Touch::create();
    touch->setTouchInfo(id, x, y);
    return touch;
}

}  // namespace

class ScriptEventTest : public HandlersTest {
protected:
    // Calls the facade directly, without the engine's static sendEvent, and returns the handler's
    // answer as the integer the engine would get.
    int send(engine::ScriptEventKind kind, void* data) {
        ScriptEventRecord event{kind, data};
        return facade->dispatchScriptEvent(&event);
    }

    // Sends with a value left on the Lua stack, which a dispatch that calls
    // nothing must not touch.
    int sendUntouched(engine::ScriptEventKind kind, void* data) {
        // Starts from an empty stack so that the height to expect is exactly 1, whatever earlier
        // steps left there.
        lua_settop(L, 0);
        lua_pushliteral(L, "left here");
        const int result = send(kind, data);
        EXPECT_EQ(lua_gettop(L), 1) << "kind " << kind;
        lua_settop(L, 0);
        return result;
    }
};

TEST_F(ScriptEventTest, WithoutDataOrKindNothingIsCalled) {
    lua_pushliteral(L, "left here");
    EXPECT_EQ(facade->dispatchScriptEvent(nullptr), 0);
    int number = 0;
    // The data pointer is valid here, so the kind alone is what turns these events away.
    for (int kind : {-1, 10, 11}) EXPECT_EQ(send(static_cast<engine::ScriptEventKind>(kind), &number), 0) << kind;
    for (int kind = 0; kind <= 9; ++kind) EXPECT_EQ(send(static_cast<engine::ScriptEventKind>(kind), nullptr), 0);
    // Nothing above empties the stack, so this one check covers all the sends.
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(ScriptEventTest, NodeActionsByCode) {
    engine::Node* node = engine::Node::create();
    // The handler answers with a text, and the 7 expected below shows that numeric texts are
    // converted.
    record(node, 0, "'7'");
    const struct {
        int code;
        const char* pushed;
    } cases[] = {{0, "enter"}, {1, "exit"}, {2, "enterTransitionFinish"}, {3, "exitTransitionStart"}, {4, "cleanup"}};
    for (const auto& c : cases) {
        // The record wants a pointer to a mutable int, and the table entry is const.
        int code = c.code;
        engine::NodeEventRecord data{node, &code};
        run("calls = {}");
        EXPECT_EQ(send(engine::NODE_EVENT, &data), 7);
        EXPECT_EQ(callsSoFar(), std::string("string:") + c.pushed);
        EXPECT_EQ(lua_gettop(L), 0);
    }
    run("calls = {}");
    // The codes just outside 0 to 4 on either side.
    for (int code : {5, -1}) {
        engine::NodeEventRecord data{node, &code};
        EXPECT_EQ(sendUntouched(engine::NODE_EVENT, &data), 0);
    }
    engine::NodeEventRecord noAction{node, nullptr};
    EXPECT_EQ(sendUntouched(engine::NODE_EVENT, &noAction), 0);
    int code = 0;
    // Everything in this record is valid, but no handler was ever stored for the new node.
    engine::NodeEventRecord withoutHandler{engine::Node::create(), &code};
    EXPECT_EQ(sendUntouched(engine::NODE_EVENT, &withoutHandler), 0);
    EXPECT_EQ(callsSoFar(), "");
}

TEST_F(ScriptEventTest, LayerTouchResultBecomesTheClaim) {
    engine::Layer* layer = engine::Layer::create();
    engine::Touch* touch = touch_at(3, 100, 40);
    // How a Lua result becomes an int: true is 1, numbers lose their fraction (2.9 gives 2),
    // numeric texts are converted ('12' gives 12), and everything else, a failed call included, is
    // 0.
    const struct {
        const char* returned;
        int result;
    } cases[] = {{"true", 1}, {"false", 0}, {"nil", 0}, {"'abc'", 0}, {"error('handler fails')", 0},
                 {"7", 7},    {"'12'", 12}, {"{}", 0},  {"2.9", 2}};
    for (const auto& c : cases) {
        // Storing again under the same object and kind replaces the handler, so each pass sees its
        // own answer only.
        record(layer, 4, c.returned);
        run("calls = {}");
        engine::LayerTouchEventRecord data{engine::kTouchBegan, layer, touch, nullptr};
        EXPECT_EQ(send(engine::LAYER_TOUCH_EVENT, &data), c.result) << c.returned;
        // The view point (100, 40) is (100, 600) in GL coordinates of the 640-high view.
        EXPECT_EQ(callsSoFar(), "string:began number:100 number:600") << c.returned;
        EXPECT_EQ(lua_gettop(L), 0);
    }
    const char* phases[] = {"began", "moved", "ended", "cancelled"};
    // The handler of the last case is still in place; only the phase name it is given matters
    // here. The names are listed in the order of the phase numbers.
    for (int phase = 0; phase < 4; ++phase) {
        run("calls = {}");
        engine::LayerTouchEventRecord data{phase, layer, touch, nullptr};
        send(engine::LAYER_TOUCH_EVENT, &data);
        EXPECT_EQ(callsSoFar(), std::string("string:") + phases[phase] + " number:100 number:600");
    }
    run("calls = {}");
    // Phase 4 is one past the last name, so it must be refused before a name is looked up.
    engine::LayerTouchEventRecord badPhase{4, layer, touch, nullptr};
    EXPECT_EQ(sendUntouched(engine::LAYER_TOUCH_EVENT, &badPhase), 0);
    engine::LayerTouchEventRecord noTouch{0, layer, nullptr, nullptr};
    EXPECT_EQ(sendUntouched(engine::LAYER_TOUCH_EVENT, &noTouch), 0);
    EXPECT_EQ(callsSoFar(), "");
}

TEST_F(ScriptEventTest, ErrorsGoToTheTraceback) {
    engine::Layer* layer = engine::Layer::create();
    record(layer, 4, "error('handler fails')");
    // The error function is a global that the script supplies. The dispatch passes it the message,
    // and the sender still gets 0.
    run("tracebacks = {} function __G__TRACKBACK__(message) tracebacks[#tracebacks + 1] = message end");
    engine::LayerTouchEventRecord data{engine::kTouchBegan, layer, touch_at(1, 0, 0), nullptr};
    EXPECT_EQ(send(engine::LAYER_TOUCH_EVENT, &data), 0);
    EXPECT_EQ(eval("#tracebacks"), "1");
    // Lua puts the chunk position in front of the message, so the test searches for the text
    // instead of comparing it.
    EXPECT_NE(eval("tracebacks[1]").find("handler fails"), std::string::npos);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptEventTest, LayerTouchesArriveAsOneFlatTable) {
    engine::Layer* layer = engine::Layer::create();
    record(layer, 4);
    // Reports the length before the entries, so an extra or missing value shows even if the joined
    // text looks plausible.
    run("function describe(phase, t) return phase .. ' ' .. #t .. ': ' .. table.concat(t, ',') end");
    const std::vector<engine::Touch*> touches = {touch_at(4, 10, 20), touch_at(9, 30.5f, 640)};
    engine::LayerTouchesEventRecord data{engine::kTouchMoved, layer, &touches, nullptr};
    EXPECT_EQ(send(engine::LAYER_TOUCHES_EVENT, &data), 1);
    // Two touches make six numbers: (10, 20) with id 4 becomes 10, 620, 4 and (30.5, 640) with id
    // 9 becomes 30.5, 0, 9.
    EXPECT_EQ(callsSoFar(), "moved 6: 10,620,4,30.5,0,9");

    run("calls = {}");
    const std::vector<engine::Touch*> none;
    // An empty list is treated like a missing one: the handler is not called with an empty table.
    engine::LayerTouchesEventRecord empty{engine::kTouchBegan, layer, &none, nullptr};
    EXPECT_EQ(sendUntouched(engine::LAYER_TOUCHES_EVENT, &empty), 0);
    engine::LayerTouchesEventRecord badPhase{-1, layer, &touches, nullptr};
    EXPECT_EQ(sendUntouched(engine::LAYER_TOUCHES_EVENT, &badPhase), 0);
    engine::LayerTouchesEventRecord noList{engine::kTouchBegan, layer, nullptr, nullptr};
    EXPECT_EQ(sendUntouched(engine::LAYER_TOUCHES_EVENT, &noList), 0);
    EXPECT_EQ(callsSoFar(), "");
}

TEST_F(ScriptEventTest, KeypadKnowsTwoKeys) {
    engine::Layer* layer = engine::Layer::create();
    record(layer, 5);
    const struct {
        int keyCode;
        const char* pushed;
    } cases[] = {{6, "string:backClicked"}, {18, "string:menuClicked"}};
    for (const auto& c : cases) {
        run("calls = {}");
        engine::LayerKeypadEventRecord data{c.keyCode, layer};
        EXPECT_EQ(send(engine::KEYPAD_EVENT, &data), 1);
        EXPECT_EQ(callsSoFar(), c.pushed);
    }
    run("calls = {}");
    // Neighbours of the two known codes, and 0; none of them may reach the handler, although one
    // is stored.
    for (int keyCode : {7, 0, 5, 19}) {
        engine::LayerKeypadEventRecord data{keyCode, layer};
        EXPECT_EQ(sendUntouched(engine::KEYPAD_EVENT, &data), 0) << keyCode;
    }
    EXPECT_EQ(callsSoFar(), "");
}

TEST_F(ScriptEventTest, LayerAccelerometerGetsSinglePrecision) {
    engine::Layer* layer = engine::Layer::create();
    record(layer, 6);
    run("function describe(x, y, z, t) got = {x, y, z, t} return '' end");
    engine::Acceleration acceleration;
    acceleration.x = 0.1;
    acceleration.y = -2.5;
    acceleration.z = 1e-3;
    // The record holds doubles, but the handler gets them narrowed to float. At this size floats
    // are 1/128 apart, so 123456.789 arrives as 123456.7890625. The handler-kind acceleration
    // event keeps the full double.
    acceleration.timestamp = 123456.789;
    engine::LayerAccelerometerEventRecord data{layer, &acceleration};
    EXPECT_EQ(send(engine::ACCELEROMETER_EVENT, &data), 1);
    EXPECT_EQ(eval("string.format('%.7f', got[4])"), "123456.7890625");
    // Lua compares doubles, and 0.1 that has passed through a float is no longer equal to the
    // literal.
    EXPECT_EQ(eval("got[1] == 0.1"), "false");
    EXPECT_EQ(eval("string.format('%.9g %.9g', got[1], got[3])"), "0.100000001 0.00100000005");
    // -2.5 has an exact float, so it comes through unchanged.
    EXPECT_EQ(eval("got[2]"), "-2.5");
    engine::LayerAccelerometerEventRecord noSample{layer, nullptr};
    EXPECT_EQ(sendUntouched(engine::ACCELEROMETER_EVENT, &noSample), 0);
}

TEST_F(ScriptEventTest, ControlMaskBitsPickTheKinds) {
    auto* control = engine::extension::Control::create();
    // Nine handlers, one for each mask bit: bit n belongs to kind 7 + n. Each one writes its kind
    // in front of its arguments and returns the kind times 100, so both the order and the origin
    // of the result can be read off.
    for (int kind = 7; kind <= 15; ++kind) {
        const std::string k = std::to_string(kind);
        handlers->setObjectHandler(control,
                                   store("function(...) calls[#calls + 1] = '" + k + " ' .. describe(...) return " +
                                         k + " * 100 end"),
                                   static_cast<Kind>(kind));
    }
    // 10 has bits 1 and 3 set, which picks kinds 8 and 10. Both handlers get the whole mask, and
    // the result of the later one, 10 * 100, is returned.
    int mask = 10;
    engine::ControlEventRecord data{control, &mask};
    EXPECT_EQ(send(engine::CONTROL_EVENT, &data), 1000) << "the last handler's result";
    EXPECT_EQ(callsSoFar(), "8 cc.Control number:10 | 10 cc.Control number:10");
    run("calls = {}");
    // Bit 9 would be kind 16, beyond the nine control kinds, so it is ignored.
    mask = 1 << 9;
    EXPECT_EQ(sendUntouched(engine::CONTROL_EVENT, &data), 0);
    handlers->clearObjectHandler(control, Kind::CONTROL_EVENT_8);
    // Bits 8 and 2 make 260 and pick kinds 15 and 9. Kind 15 has just lost its handler, so only 9
    // runs, and the empty place after it does not overwrite the 900.
    mask = (1 << 8) | (1 << 2);
    EXPECT_EQ(send(engine::CONTROL_EVENT, &data), 900);
    EXPECT_EQ(callsSoFar(), "9 cc.Control number:260");
    engine::ControlEventRecord noMask{control, nullptr};
    EXPECT_EQ(sendUntouched(engine::CONTROL_EVENT, &noMask), 0);
}

TEST_F(ScriptEventTest, MenuItemsAndCallFuncActions) {
    engine::MenuItem* item = engine::MenuItem::create();
    item->setTag(42);
    record(item, 1);
    engine::MenuClickEventRecord click{item};
    EXPECT_EQ(send(engine::MENU_CLICK_EVENT, &click), 1);
    // The item's tag comes first, then the item.
    EXPECT_EQ(callsSoFar(), "number:42 cc.MenuItem");

    run("calls = {}");
    // A plain node is enough here, as the action serves only as the key under which the handler is
    // stored.
    engine::Node* action = engine::Node::create();
    record(action, 2);
    engine::CallFuncEventRecord withTarget{action, engine::Layer::create()};
    EXPECT_EQ(send(engine::CALL_FUNC_EVENT, &withTarget), 1);
    // Without a target the handler still runs, with no arguments at all. That is why the record
    // ends in an empty entry after the separator.
    engine::CallFuncEventRecord withoutTarget{action, nullptr};
    EXPECT_EQ(send(engine::CALL_FUNC_EVENT, &withoutTarget), 1);
    EXPECT_EQ(callsSoFar(), "cc.Layer | ");

    engine::MenuClickEventRecord noHandler{engine::MenuItem::create()};
    EXPECT_EQ(sendUntouched(engine::MENU_CLICK_EVENT, &noHandler), 0);
}

TEST_F(ScriptEventTest, CommonEventsNameTheirSource) {
    Undeclared* plain = new Undeclared();
    const int handler = store("function(...) calls[#calls + 1] = describe(...) return 3 end");
    // The class name decides how the source is pushed: an empty one falls back to cc.Ref, and a
    // given one is taken as it is, even though the object is no node. Without a source the name is
    // not used and only the event text arrives.
    const struct {
        engine::Ref* source;
        const char* className;
        const char* pushed;
    } cases[] = {
        {plain, "", "string:opened cc.Ref"},
        {plain, "cc.Node", "string:opened cc.Node"},
        {nullptr, "cc.Node", "string:opened"},
    };
    for (const auto& c : cases) {
        run("calls = {}");
        engine::CommonEventRecord data(handler, "opened", c.source, c.className);
        EXPECT_EQ(send(engine::COMMON_EVENT, &data), 3);
        EXPECT_EQ(callsSoFar(), c.pushed) << c.className;
    }
    // Handler id 0 stands for no handler.
    engine::CommonEventRecord noHandler(0, "opened", plain, "");
    EXPECT_EQ(sendUntouched(engine::COMMON_EVENT, &noHandler), 0);
    plain->release();
}

TEST_F(ScriptEventTest, HandlersCalledByIdDirectly) {
    Undeclared* plain = new Undeclared();
    const int handler = store("function(...) calls[#calls + 1] = describe(...) return 5 end");
    // A null class name falls back to cc.Ref, as the empty one does in a common event.
    EXPECT_EQ(facade->runHandlerWithEvent(handler, "message", plain, nullptr), 5);
    EXPECT_EQ(facade->runHandlerWithEvent(handler, "message", plain, "cc.Node"), 5);
    EXPECT_EQ(facade->runHandlerWithEvent(handler, "message", nullptr, nullptr), 5);
    EXPECT_EQ(callsSoFar(), "string:message cc.Ref | string:message cc.Node | string:message");

    run("calls = {}");
    EXPECT_EQ(facade->runScheduleHandler(handler, 0.5f, nullptr), 5);
    // Id 0 calls nothing here either, so the record below has a single entry.
    EXPECT_EQ(facade->runScheduleHandler(0, 0.5f, nullptr), 0);
    EXPECT_EQ(callsSoFar(), "number:0.5");
    EXPECT_EQ(lua_gettop(L), 0);
    plain->release();
}

TEST_F(ScriptEventTest, ScheduleEntriesFireWithTheElapsedTime) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // An interval of 0 fires once per frame, and the handler receives the length of that frame.
    // The chosen lengths are exact in binary, so they print without rounding.
    const unsigned int entry = scheduler->scheduleScriptFunc(store("function(dt) calls[#calls + 1] = dt end"), 0, false);
    engine::Director::getInstance()->mainLoop(0.25f);
    engine::Director::getInstance()->mainLoop(0.125f);
    EXPECT_EQ(callsSoFar(), "0.25 | 0.125");
    scheduler->unscheduleScriptEntry(entry);
    // One more frame after unscheduling must add nothing to the record.
    engine::Director::getInstance()->mainLoop(0.25f);
    EXPECT_EQ(callsSoFar(), "0.25 | 0.125");
}

TEST_F(ScriptEventTest, NotificationsFindTheirObserverByName) {
    engine::__NotificationCenter* center = engine::__NotificationCenter::getInstance();
    Undeclared* target = new Undeclared();
    center->registerScriptObserver(target, store("function(...) calls[#calls + 1] = describe(...) end"), "ready");
    center->postNotification("ready");
    // Nobody observes this name, so the record keeps its single entry.
    center->postNotification("other");
    EXPECT_EQ(callsSoFar(), "string:ready");
    // Called directly, the handler lookup gives 0 for an unknown name, a null name and a null
    // centre.
    EXPECT_EQ(facade->runNotificationHandler(center, "other"), 0);
    EXPECT_EQ(facade->runNotificationHandler(center, nullptr), 0);
    EXPECT_EQ(facade->runNotificationHandler(nullptr, "ready"), 0);
    // The observer goes before the target it refers to is released, and the centre is destroyed
    // last so that the next test starts with none.
    center->removeAllObservers(target);
    target->release();
    engine::__NotificationCenter::destroyInstance();
}

// Both roads to a handler: a layer touch pushes its arguments after the
// function, a menu click before it. Neither keeps what it found last time.
TEST_F(ScriptEventTest, TheTracebackIsLookedUpAtEveryCall) {
    engine::Layer* layer = engine::Layer::create();
    // The two error texts differ, so the record tells which of the two roads reached the
    // traceback.
    record(layer, 4, "error('touch fails')");
    engine::MenuItem* item = engine::MenuItem::create();
    record(item, 1, "error('click fails')");
    engine::LayerTouchEventRecord touch{engine::kTouchBegan, layer, touch_at(1, 0, 0), nullptr};
    engine::MenuClickEventRecord click{item};
    // The order of the cases matters: none, one function, another function, a value that cannot be
    // called, none again. A traceback kept from an earlier case would show up in the next one.
    const struct {
        const char* script;
        const char* caught;
    } cases[] = {
        {"__G__TRACKBACK__ = nil", ""},
        {"function __G__TRACKBACK__(m) caught[#caught + 1] = 'a:' .. m:match('%a+ fails') end",
         "a:touch fails a:click fails"},
        {"function __G__TRACKBACK__(m) caught[#caught + 1] = 'b:' .. m:match('%a+ fails') end",
         "b:touch fails b:click fails"},
        {"__G__TRACKBACK__ = {}", ""},
        {"__G__TRACKBACK__ = nil", ""},
    };
    for (const auto& c : cases) {
        run(std::string("caught = {} ") + c.script);
        // Emptied after the script has run, so that the count below covers just the two sends.
        log.clear();
        EXPECT_EQ(send(engine::LAYER_TOUCH_EVENT, &touch), 0);
        EXPECT_EQ(send(engine::MENU_CLICK_EVENT, &click), 0);
        EXPECT_EQ(lua_gettop(L), 0);
        EXPECT_EQ(eval("table.concat(caught, ' ')"), c.caught) << c.script;
        // Without a traceback function the failures are logged instead.
        const bool handled = *c.caught != '\0';
        // Must be an ASSERT, because the lines below index the log. Two failed calls give two
        // lines when no function takes them.
        ASSERT_EQ(log.size(), handled ? 0u : 2u) << c.script;
        if (!handled) {
            EXPECT_NE(log[0].find("[LUA ERROR] "), std::string::npos);
            EXPECT_NE(log[0].find("touch fails"), std::string::npos);
            EXPECT_NE(log[1].find("click fails"), std::string::npos);
        }
    }
}

TEST_F(ScriptEventTest, AReleasedFunctionIsNotCalledAgain) {
    engine::Layer* layer = engine::Layer::create();
    engine::MenuItem* item = engine::MenuItem::create();
    const int touchHandler = record(layer, 4);
    const int clickHandler = record(item, 1);
    const int tickHandler = store("function(...) calls[#calls + 1] = describe(...) return 1 end");
    engine::LayerTouchEventRecord touch{engine::kTouchBegan, layer, touch_at(1, 0, 0), nullptr};
    engine::MenuClickEventRecord click{item};
    // Three ways to reach a stored function: a layer touch, a menu click and a direct call by id.
    const std::function<int()> calls[] = {
        [&] { return send(engine::LAYER_TOUCH_EVENT, &touch); },
        [&] { return send(engine::MENU_CLICK_EVENT, &click); },
        [&] { return facade->runScheduleHandler(tickHandler, 0.5f, nullptr); },
    };
    // Runs the three calls in a fixed order, each above its own marker, and returns their answers,
    // so the same check serves before and after the functions are dropped.
    auto callAll = [&] {
        std::vector<int> results;
        for (const auto& call : calls) {
            lua_pushliteral(L, "left here");
            results.push_back(call());
            EXPECT_EQ(lua_gettop(L), 1) << "what lay below stays";
            lua_settop(L, 0);
        }
        return results;
    };
    EXPECT_EQ(callAll(), (std::vector<int>{1, 1, 1}));
    // The touch at view y 0 arrives as 640, and the item whose tag was never set reports -1.
    EXPECT_EQ(callsSoFar(), "string:began number:0 number:640 | number:-1 cc.MenuItem | number:0.5");
    // The manager still holds the ids; their functions are gone.
    for (int handler : {touchHandler, clickHandler, tickHandler}) facade->dropHandler(handler);
    run("calls = {}");
    // A stale id has to answer 0 and leave the stack alone, instead of calling nil or whatever
    // lies there.
    EXPECT_EQ(callAll(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(callsSoFar(), "");
}

TEST_F(ScriptEventTest, FixedNamesKeepTheirTextsAcrossKinds) {
    engine::Layer* layer = engine::Layer::create();
    // One layer carries the handlers for node, touch and keypad events, so all the names end up in
    // the same record.
    for (int kind : {0, 4, 5}) record(layer, kind);
    engine::Touch* touch = touch_at(1, 2, 640);
    // The meaning of code depends on the kind: a touch phase, a node action or a key code. The
    // same 1 is moved for a touch and exit for a node, so a name kept under its number alone would
    // come back wrong.
    const struct {
        engine::ScriptEventKind kind;
        int code;
    } events[] = {
        // Each name first pushed, then pushed again in another order.
        {engine::LAYER_TOUCH_EVENT, 1}, {engine::NODE_EVENT, 1},        {engine::KEYPAD_EVENT, 18},
        {engine::LAYER_TOUCH_EVENT, 0}, {engine::NODE_EVENT, 4},        {engine::KEYPAD_EVENT, 6},
        {engine::KEYPAD_EVENT, 6},      {engine::LAYER_TOUCH_EVENT, 0}, {engine::NODE_EVENT, 4},
        {engine::KEYPAD_EVENT, 18},     {engine::NODE_EVENT, 1},        {engine::LAYER_TOUCH_EVENT, 1},
    };
    for (const auto& e : events) {
        int code = e.code;
        // All three records are built from the one code, but only the record that fits the kind is
        // sent. The 18 of a keypad event is therefore never used as a phase.
        engine::LayerTouchEventRecord touchData{code, layer, touch, nullptr};
        engine::NodeEventRecord nodeData{layer, &code};
        engine::LayerKeypadEventRecord keyData{code, layer};
        void* data = e.kind == engine::LAYER_TOUCH_EVENT ? static_cast<void*>(&touchData)
                     : e.kind == engine::NODE_EVENT      ? static_cast<void*>(&nodeData)
                                                         : static_cast<void*>(&keyData);
        EXPECT_EQ(send(e.kind, data), 1);
    }
    EXPECT_EQ(callsSoFar(),
              "string:moved number:2 number:0 | string:exit | string:menuClicked | string:began number:2 number:0 | "
              "string:cleanup | string:backClicked | string:backClicked | string:began number:2 number:0 | "
              "string:cleanup | string:menuClicked | string:exit | string:moved number:2 number:0");
}
