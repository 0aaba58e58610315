// Handler-kind events and questions (LuaEngine::dispatchHandlerEvent and
// dispatchHandlerQuery): which kinds are routed, what each pushes, what the
// sender gets back.
#include <map>
#include <vector>

#include "engine/base/ScriptEventRecords.h"
#include "engine/core/Event.h"
#include "engine/core/EventAcceleration.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventListener.h"
#include "engine/core/EventMouse.h"
#include "engine/core/EventTouch.h"
#include "engine/core/Touch.h"
#include "engine/extension/TableView.h"
#include "engine/studio/Armature.h"
#include "engine/studio/Bone.h"
#include "handlers_fixture.h"

namespace {

using namespace engine;

// One payload of every shape, alive for the whole test.
struct Payloads {
    extension::TableView* table = extension::TableView::create(nullptr, Size(100, 100));
    extension::TableViewCell* cell = extension::TableViewCell::create();
    // Members are initialised in declaration order, so each record has to stay below the objects
    // whose addresses it takes.
    TableViewEventRecord cellRecord{cell};
    // Kinds 21 and 22 hand over the table view alone, so they must call their handler even with
    // nothing in this record.
    TableViewEventRecord unread{nullptr};
    AssetsManagerEventRecord percent{42};
    studio::Armature* armature = studio::Armature::create("hero");
    studio::Bone* bone = studio::Bone::create("arm");
    ArmatureMovementRecord movement{armature, 1, "walk"};
    ArmatureEventRecord armatureEvent{ARMATURE_MOVEMENT_EVENT, &movement};
    Acceleration sample{0.1, 0.2, 0.3, 123456.789};
    EventAcceleration accelerationEvent{sample};
    AccelerationEventRecord acceleration{&sample, &accelerationEvent};
    EventCustom custom{"game.over"};
    EventKeyboard keyEvent{EventKeyboard::KeyCode::KEY_MENU, true};
    // The 18 is the number the handler receives ahead of the event object.
    KeyboardEventRecord key{18, &keyEvent};
    Touch* touch = Touch::create();
    EventTouch touchEvent;
    TouchEventRecord oneTouch{touch, &touchEvent};
    TouchesEventRecord touches{{touch, Touch::create()}, &touchEvent};
    EventMouse mouseEvent{EventMouse::MouseEventType::MOUSE_DOWN};
    MouseEventRecord mouse{&mouseEvent};
    int anything = 0;

    // Picks the payload whose layout the given kind expects, since the dispatch gets a bare void
    // pointer and cannot check it. Kinds with no branch, such as 34, get the address of a plain
    // int, which is harmless only as long as the dispatch leaves it unread.
    void* forKind(int kind) {
        if (kind == 21 || kind == 22) return &unread;
        if (kind >= 23 && kind <= 26) return &cellRecord;
        if (kind >= 31 && kind <= 33) return &percent;
        if (kind == 35) return &armatureEvent;
        if (kind == 36) return &acceleration;
        if (kind == 37) return &custom;
        if (kind == 38 || kind == 39) return &key;
        if (kind >= 40 && kind <= 43) return &oneTouch;
        if (kind >= 44 && kind <= 47) return &touches;
        if (kind >= 48 && kind <= 51) return &mouse;
        return &anything;
    }
};

}  // namespace

class HandlerEventTest : public HandlersTest {
protected:
    // Wraps the owner and the payload in a record that lives just for this call, and hands back
    // the handler's answer as the sender would get it.
    int dispatch(int kind, void* object, void* value) {
        HandlerEventRecord record{object, value};
        return facade->dispatchHandlerEvent(kind, &record);
    }
};

TEST_F(HandlerEventTest, RoutingTable) {
    Payloads p;
    // What the handler of each routed kind receives; every other kind calls nothing.
    const std::map<int, const char*> routed = {
        {21, "cc.TableView"},
        {22, "cc.TableView"},
        {23, "cc.TableView cc.TableViewCell"},
        {24, "cc.TableView cc.TableViewCell"},
        {25, "cc.TableView cc.TableViewCell"},
        {26, "cc.TableView cc.TableViewCell"},
        {31, "number:42"},
        {32, ""},
        {33, "number:42"},
        {35, "ccs.Armature number:1 string:walk"},
        {36, "cc.EventAcceleration number:0.1 number:0.2 number:0.3 number:123456.789"},
        {37, "cc.EventCustom"},
        {38, "number:18 cc.EventKeyboard"},
        {39, "number:18 cc.EventKeyboard"},
        {40, "cc.Touch cc.EventTouch"},
        {41, "cc.Touch cc.EventTouch"},
        {42, "cc.Touch cc.EventTouch"},
        {43, "cc.Touch cc.EventTouch"},
        {44, "table cc.EventTouch"},
        {45, "table cc.EventTouch"},
        {46, "table cc.EventTouch"},
        {47, "table cc.EventTouch"},
        {48, "cc.EventMouse"},
        {49, "cc.EventMouse"},
        {50, "cc.EventMouse"},
        {51, "cc.EventMouse"},
    };
    std::vector<int> kinds;
    // The range runs past both ends of the table and through its gaps: 27 to 30 and 34 lie between
    // routed kinds and must still call nothing.
    for (int kind = -1; kind <= 70; ++kind) kinds.push_back(kind);
    kinds.insert(kinds.end(), {10000, 11000});

    for (int kind : kinds) {
        run("calls = {}");
        // A new owner in each pass carries one handler, under the kind being tried. A dispatch
        // that looked under a neighbouring kind would find none and leave calls empty.
        extension::TableView* owner = extension::TableView::create(nullptr, Size(10, 10));
        record(owner, kind, "7");
        // The marker goes on after record, because store empties the stack when it is done.
        lua_pushliteral(L, "left here");
        const int result = dispatch(kind, owner, p.forKind(kind));
        const auto found = routed.find(kind);
        if (found == routed.end()) {
            EXPECT_EQ(result, 0) << "kind " << kind;
            // The height is read before the calls, since eval resets the stack and would hide a
            // leftover.
            EXPECT_EQ(lua_gettop(L), 1) << "kind " << kind << " touched the stack";
            EXPECT_EQ(eval("#calls"), "0") << "kind " << kind << " is not routed";
            continue;
        }
        EXPECT_EQ(lua_gettop(L), 1) << "kind " << kind << ": the call keeps what lay below";
        lua_settop(L, 0);
        EXPECT_EQ(callsSoFar(), found->second) << "kind " << kind;
        EXPECT_EQ(result, kind == 35 ? 0 : 7) << "kind " << kind << ": armature events always answer 0";
    }
}

TEST_F(HandlerEventTest, MissingPartsCallNothing) {
    Payloads p;
    extension::TableView* owner = p.table;
    // Every kind tried below has a handler on the owner, so a silent case is due to the missing
    // part and not to a missing handler.
    for (int kind : {21, 23, 31, 35, 36, 37, 38, 40, 44, 48}) record(owner, kind);
    // A live object without any handler, as opposed to the null owner in the case beside it.
    Node* stranger = Node::create();
    TableViewEventRecord noCell{nullptr};
    TouchEventRecord noTouch{nullptr, &p.touchEvent};
    TouchEventRecord noEvent{p.touch, nullptr};
    TouchesEventRecord noTouches{{}, &p.touchEvent};
    TouchesEventRecord touchesWithoutEvent{{p.touch}, nullptr};
    MouseEventRecord noMouseEvent{nullptr};
    ArmatureEventRecord noArmatureData{ARMATURE_FRAME_EVENT, nullptr};
    AccelerationEventRecord noSample{nullptr, &p.accelerationEvent};
    const struct {
        int kind;
        void* object;
        void* value;
    } cases[] = {
        {21, owner, nullptr},           {21, nullptr, &p.unread},   {21, stranger, &p.unread},
        {23, owner, &noCell},           {31, owner, nullptr},       {35, owner, &noArmatureData},
        {36, owner, &noSample},         {37, owner, nullptr},
        {38, nullptr, &p.key},          {40, owner, &noTouch},      {40, owner, &noEvent},
        {44, owner, &noTouches},        {44, owner, &touchesWithoutEvent}, {48, owner, &noMouseEvent},
    };
    for (const auto& c : cases) {
        lua_pushliteral(L, "left here");
        EXPECT_EQ(dispatch(c.kind, c.object, c.value), 0) << "kind " << c.kind;
        EXPECT_EQ(lua_gettop(L), 1) << "kind " << c.kind << " touched the stack";
        lua_settop(L, 0);
    }
    // The record itself may be null too; the kind alone is then not enough to call anything.
    EXPECT_EQ(facade->dispatchHandlerEvent(21, nullptr), 0);
    // One check covers all the cases, as calls was never cleared in between.
    EXPECT_EQ(callsSoFar(), "");
}

TEST_F(HandlerEventTest, PayloadValues) {
    Payloads p;
    Node* owner = Node::create();
    record(owner, 35, "1");
    // Stored handlers look up the global describe when they run, so redefining it changes what
    // they record. This one keeps the raw arguments in got and reports their count.
    run("function describe(...) got = {...} return select('#', ...) end");

    ArmatureFrameRecord frame{p.bone, "hit", 3, 5};
    ArmatureEventRecord frameEvent{ARMATURE_FRAME_EVENT, &frame};
    EXPECT_EQ(dispatch(35, owner, &frameEvent), 0) << "answers 0 even though the handler returned 1";
    // Four arguments arrive for a frame event: the bone, the frame name and the two indices, in
    // the order of the record.
    EXPECT_EQ(callsSoFar(), "4");
    EXPECT_EQ(eval("tolua.type(got[1]) .. ' ' .. got[1]:getName() .. ' ' .. got[2] .. ' ' .. got[3] .. ' ' .. got[4]"),
              "ccs.Bone arm hit 3 5");

    // 0.75 is exact in single precision, so the text comparison below is not upset by rounding.
    float loaded = 0.75f;
    ArmatureEventRecord loadEvent{ARMATURE_ASYNC_LOAD_EVENT, &loaded};
    run("calls = {}");
    EXPECT_EQ(dispatch(35, owner, &loadEvent), 0);
    EXPECT_EQ(eval("#calls .. ' ' .. got[1]"), "1 0.75");

    run("calls = {}");
    // The data pointer is valid here, so it is the unknown inner type 7 that stops the call.
    ArmatureEventRecord unknownKind{7, &p.movement};
    EXPECT_EQ(dispatch(35, owner, &unknownKind), 0);
    EXPECT_EQ(callsSoFar(), "");

    record(owner, 44);
    // Walking the table with pairs shows a stray key as well as a gap, and sorting is needed
    // because pairs promises no order. The rawequal check makes sure that two touches do not
    // arrive as the same object.
    run(R"lua(
      function describe(t, event)
        local keys = {}
        for k, v in pairs(t) do keys[#keys + 1] = k .. '=' .. tolua.type(v) end
        table.sort(keys)
        got = {table.concat(keys, ' '), tolua.type(event), rawequal(t[1], t[2])}
        return ''
      end
    )lua");
    // A third touch joins the two from Payloads, so the keys must run from 1 to 3.
    p.touches.touches.push_back(Touch::create());
    dispatch(44, owner, &p.touches);
    EXPECT_EQ(eval("got[1] .. ', ' .. got[2] .. ', ' .. tostring(got[3])"),
              "1=cc.Touch 2=cc.Touch 3=cc.Touch, cc.EventTouch, false");

    record(owner, 36);
    run("function describe(event, x, y, z, t) got = {event, t} return '' end");
    // A missing event still calls the handler, unlike a missing sample. Its place is filled with
    // nil, so the time stays the fifth argument; without that filler t would be nil and
    // string.format would fail.
    AccelerationEventRecord noEvent{&p.sample, nullptr};
    dispatch(36, owner, &noEvent);
    EXPECT_EQ(eval("got[1] == nil and string.format('%.3f', got[2])"), "123456.789");
}

TEST_F(HandlerEventTest, TableViewQuestionsAskForTheirResults) {
    extension::TableView* table = extension::TableView::create(nullptr, Size(100, 100));
    int index = 4;
    TableViewEventRecord indexRecord{&index};
    TableViewEventRecord unread{nullptr};
    // Each handler returns three values, more than any of the questions below takes, so the cut to
    // the allowed number becomes visible.
    for (int kind : {27, 28, 29})
        handlers->setObjectHandler(
            table, store("function(...) calls[#calls + 1] = describe(...) return 30, 40, 50 end"), static_cast<Kind>(kind));

    // The number of results read is limited by the kind as well as by the caller. Kind 27 yields
    // two even when five are asked for, kind 28 yields the one asked for, and kind 29 yields one
    // out of five.
    const struct {
        int kind;
        void* value;
        int resultCount;
        const char* pushed;
        const char* read;
    } cases[] = {
        {27, &indexRecord, 5, "cc.TableView number:4", "2: 30 40"},
        {28, &indexRecord, 1, "cc.TableView number:4", "1: 30"},
        {29, &unread, 5, "cc.TableView", "1: 30"},
    };
    for (const auto& c : cases) {
        run("calls = {}");
        std::string read;
        HandlerEventRecord record{table, c.value};
        // The reader finds its n results on top of the stack, the first one lowest, and has to pop
        // them itself. For n = 2, index -2 holds 30 and index -1 holds 40.
        const int result = facade->dispatchHandlerQuery(c.kind, &record, c.resultCount, [&read](lua_State* S, int n) {
            read = std::to_string(n) + ":";
            for (int i = -n; i < 0; ++i) read += " " + std::to_string(static_cast<int>(lua_tointeger(S, i)));
            lua_pop(S, n);
        });
        // The return value says that the question was answered; the script's own values reach the
        // caller only through the reader.
        EXPECT_EQ(result, 1) << "kind " << c.kind;
        EXPECT_EQ(callsSoFar(), c.pushed) << "kind " << c.kind;
        EXPECT_EQ(read, c.read) << "kind " << c.kind;
        EXPECT_EQ(lua_gettop(L), 0);
    }

    run("calls = {}");
    // One flag serves all the refusals that follow, so it must still be false at the end.
    bool readerRan = false;
    auto reader = [&readerRan](lua_State* S, int n) {
        readerRan = true;
        lua_pop(S, n);
    };
    HandlerEventRecord record{table, &indexRecord};
    // Asking for no results does not even call the handler.
    EXPECT_EQ(facade->dispatchHandlerQuery(27, &record, 0, reader), 0);
    // These kinds are no questions, though 21 and 26 are routed as events.
    for (int kind : {26, 30, 21})
        EXPECT_EQ(facade->dispatchHandlerQuery(kind, &record, 2, reader), 0) << kind;
    // Kind 27 needs the index behind the record's pointer; here that pointer is null.
    HandlerEventRecord noIndex{table, &unread};
    EXPECT_EQ(facade->dispatchHandlerQuery(27, &noIndex, 2, reader), 0);
    EXPECT_EQ(facade->dispatchHandlerQuery(27, nullptr, 2, reader), 0);
    EXPECT_FALSE(readerRan);
    EXPECT_EQ(callsSoFar(), "");

    // Takes the place of the kind 27 handler used so far, so the same record that was answered
    // above now meets a script error.
    handlers->setObjectHandler(table, store("function() error('no size') end"), Kind::TABLE_VIEW_CELL_SIZE);
    EXPECT_EQ(facade->dispatchHandlerQuery(27, &record, 2, reader), 0);
    EXPECT_FALSE(readerRan) << "the reader runs only after a successful call";
}
