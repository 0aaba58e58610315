// The handler manager's own rules: one entry per fixed kind, custom kinds of
// an object's own, and who releases the handler ids.
#include "engine/core/Node.h"
#include "handlers_fixture.h"

// Plain ints serve as the objects in most tests, because the manager is given an address to file
// handlers under. Release is judged from the Lua side, through the registry table, and assertions
// from the captured log.
class HandlerMgrTest : public HandlersTest {
protected:
    // An id counts as held while the registry's mapping table has a non-nil value for it, so a
    // released id reads as false.
    bool stored(int handler) {
        return eval("debug.getregistry().toluafix_refid_function_mapping[" + std::to_string(handler) + "] ~= nil") ==
               "true";
    }
    int function() { return store("function() end"); }
    // Matches a part of a line, so text may stop short of the full message. Lines logged earlier
    // in the same test count too, which is why a test checks for absence before the step that
    // should assert.
    bool assertionLogged(const std::string& text) {
        for (const std::string& line : log)
            if (line.find("Assert failed: " + text) != std::string::npos) return true;
        return false;
    }

    int objectA = 0, objectB = 0;
};

TEST_F(HandlerMgrTest, OneEntryPerKindAndTheManagerOwnsTheIds) {
    const int first = function(), second = function(), other = function();
    // The MENU_ITEM_TAP entry is set between the two NODE_LIFECYCLE ones, so the replacement has
    // to go by kind and not by the newest entry.
    handlers->setObjectHandler(&objectA, first, Kind::NODE_LIFECYCLE);
    handlers->setObjectHandler(&objectA, other, Kind::MENU_ITEM_TAP);
    handlers->setObjectHandler(&objectA, second, Kind::NODE_LIFECYCLE);
    EXPECT_FALSE(stored(first)) << "the replaced id is released";
    EXPECT_EQ(handlers->findObjectHandler(&objectA, Kind::NODE_LIFECYCLE), second);
    EXPECT_EQ(handlers->findObjectHandler(&objectA, Kind::MENU_ITEM_TAP), other);

    // 0 is the answer for no handler, whether the object is null, was never registered, or lacks
    // this kind.
    EXPECT_EQ(handlers->findObjectHandler(nullptr, Kind::NODE_LIFECYCLE), 0);
    EXPECT_EQ(handlers->findObjectHandler(&objectB, Kind::NODE_LIFECYCLE), 0);
    EXPECT_EQ(handlers->findObjectHandler(&objectA, Kind::LAYER_KEYPAD), 0);

    // Since the call takes no ownership for a null object, the id still belongs to the caller
    // afterwards.
    const int kept = function();
    handlers->setObjectHandler(nullptr, kept, Kind::NODE_LIFECYCLE);
    EXPECT_TRUE(stored(kept)) << "a null object is ignored and its id not released";
    handlers->clearObjectHandler(nullptr, Kind::NODE_LIFECYCLE);
    handlers->clearObjectHandlers(nullptr);
}

TEST_F(HandlerMgrTest, ClearingAKindKeepsTheObjectClearingAllForgetsIt) {
    const int tap = function(), touches = function();
    handlers->setObjectHandler(&objectA, tap, Kind::MENU_ITEM_TAP);
    handlers->setObjectHandler(&objectA, touches, Kind::LAYER_TOUCHES);
    handlers->clearObjectHandler(&objectA, Kind::MENU_ITEM_TAP);
    EXPECT_FALSE(stored(tap));
    EXPECT_TRUE(stored(touches));
    // The second clear finds no such entry, and the clear of all handlers then meets an object
    // with none left. Both must pass quietly.
    handlers->clearObjectHandler(&objectA, Kind::LAYER_TOUCHES);
    handlers->clearObjectHandler(&objectA, Kind::LAYER_TOUCHES);
    handlers->clearObjectHandlers(&objectA);

    const int a = function(), b = function(), c = function();
    handlers->setObjectHandler(&objectB, a, Kind::NODE_LIFECYCLE);
    handlers->setObjectHandler(&objectB, b, Kind::EVENT_KEY_PRESSED);
    handlers->appendCustomHandler(&objectB, c);
    handlers->clearObjectHandlers(&objectB);
    for (int handler : {a, b, c}) EXPECT_FALSE(stored(handler)) << handler;
    EXPECT_EQ(handlers->findObjectHandler(&objectB, Kind::EVENT_KEY_PRESSED), 0);
    // c had already taken the first custom kind on objectB, so getting that same kind again shows
    // that the numbering was dropped together with the handlers.
    EXPECT_EQ(handlers->appendCustomHandler(&objectB, function()), Kind::CUSTOM_HANDLER_FIRST)
        << "a forgotten object starts afresh";
}

// The manager remembers its last lookup; the lookup after each kind of change
// must see the change.
TEST_F(HandlerMgrTest, ALookupAfterEachChangeSeesIt) {
    const auto find = [&](Kind kind) { return handlers->findObjectHandler(&objectA, kind); };
    // The miss is looked up first on purpose: a remembered "nothing" would hide the handler
    // registered next.
    EXPECT_EQ(find(Kind::NODE_LIFECYCLE), 0);
    const int first = function();
    handlers->setObjectHandler(&objectA, first, Kind::NODE_LIFECYCLE);
    EXPECT_EQ(find(Kind::NODE_LIFECYCLE), first);
    const int custom = function();
    const Kind customKind = handlers->appendCustomHandler(&objectA, custom);
    EXPECT_EQ(find(customKind), custom);
    // The lookup just before was for the custom kind, and the object stays registered, so this
    // covers removing one entry beneath a remembered object.
    handlers->clearObjectHandler(&objectA, Kind::NODE_LIFECYCLE);
    EXPECT_EQ(find(Kind::NODE_LIFECYCLE), 0);
    handlers->clearObjectHandlers(&objectA);
    EXPECT_EQ(find(customKind), 0);
    const int again = function();
    handlers->setObjectHandler(&objectA, again, Kind::LAYER_TOUCHES);
    EXPECT_EQ(find(Kind::LAYER_TOUCHES), again);
    // init has to drop the remembered lookup as well as the entries, or the handler found a line
    // earlier would be found again.
    handlers->init();
    EXPECT_EQ(find(Kind::LAYER_TOUCHES), 0);
}

TEST_F(HandlerMgrTest, CustomKindsNeverTakeAFixedKind) {
    // Gives the numbers of the first two custom kinds on an object that already has the fixed
    // ones. The clear before the return matters: object is a local, its address may come back in
    // the next call, and leftover entries would shift the numbers.
    const auto kindAfter = [&](std::initializer_list<Kind> fixed) {
        int object = 0;
        for (Kind kind : fixed) handlers->setObjectHandler(&object, function(), kind);
        const Kind first = handlers->appendCustomHandler(&object, function());
        const Kind second = handlers->appendCustomHandler(&object, function());
        handlers->clearObjectHandlers(&object);
        return std::make_pair(static_cast<int>(first), static_cast<int>(second));
    };
    EXPECT_EQ(kindAfter({}), std::make_pair(10000, 10001));
    EXPECT_EQ(kindAfter({Kind::NODE_LIFECYCLE}), std::make_pair(10000, 10001));
    EXPECT_EQ(kindAfter({Kind::EVENT_KEY_PRESSED}), std::make_pair(10000, 10001));
    EXPECT_EQ(kindAfter({Kind::SPINE_ANIMATION_EVENT, Kind::NODE_LIFECYCLE}), std::make_pair(10000, 10001));

    // A fixed kind registered later leaves the custom handler alone.
    const int custom = function();
    EXPECT_EQ(handlers->appendCustomHandler(&objectA, custom), Kind::CUSTOM_HANDLER_FIRST);
    // Registers and clears a fixed kind after the custom one, so neither step may renumber or
    // release the custom entry.
    handlers->setObjectHandler(&objectA, function(), Kind::MENU_ITEM_TAP);
    handlers->clearObjectHandler(&objectA, Kind::MENU_ITEM_TAP);
    EXPECT_TRUE(stored(custom));
    EXPECT_EQ(handlers->findObjectHandler(&objectA, Kind::CUSTOM_HANDLER_FIRST), custom);

    // The same id twice gives two kinds; a gap below the largest custom kind is not reused.
    const int twice = function();
    // With k1 as 10000, k2 is 10001 and k3 is 10002. Clearing k2 leaves a gap at 10001, yet the
    // next kind is 10003, one above the largest in use.
    const Kind k1 = handlers->appendCustomHandler(&objectB, twice);
    const Kind k2 = handlers->appendCustomHandler(&objectB, twice);
    const Kind k3 = handlers->appendCustomHandler(&objectB, function());
    EXPECT_EQ(static_cast<int>(k2), static_cast<int>(k1) + 1);
    handlers->clearObjectHandler(&objectB, k2);
    EXPECT_EQ(static_cast<int>(handlers->appendCustomHandler(&objectB, function())), static_cast<int>(k3) + 1);
    // k2 held the same id, but clearing it removes that entry alone and k1 still finds the id.
    EXPECT_EQ(handlers->findObjectHandler(&objectB, k1), twice);
}

TEST_F(HandlerMgrTest, TheCustomBoundAndANullObjectAreAsserted) {
    const int handler = function();
    Kind last = Kind::NODE_LIFECYCLE;
    // The loop runs 1001 times, from 10000 for i = 0 up to 11000 for i = 1000, so it ends exactly
    // on the last permitted kind and nothing is asserted yet.
    for (int i = 0; i <= 1000; ++i) last = handlers->appendCustomHandler(&objectA, handler);
    EXPECT_EQ(last, Kind::EVENT_CUSTOM_ENDED);
    EXPECT_FALSE(assertionLogged("handlerType <= HandlerType::EVENT_CUSTOM_ENDED"));
    EXPECT_EQ(static_cast<int>(handlers->appendCustomHandler(&objectA, handler)), 11001) << "it carries on";
    EXPECT_TRUE(assertionLogged("handlerType <= HandlerType::EVENT_CUSTOM_ENDED"));

    // The value returned for a null object is also a valid kind, so a caller can't tell the
    // failure from the result; the log line shows it.
    EXPECT_EQ(handlers->appendCustomHandler(nullptr, handler), Kind::CUSTOM_HANDLER_FIRST);
    EXPECT_TRUE(assertionLogged("nullptr != object"));
}

TEST_F(HandlerMgrTest, ADestroyedObjectLeavesNothingBehind) {
    engine::Node* node = new engine::Node();
    const int lifecycle = function(), custom = function();
    handlers->setObjectHandler(node, lifecycle, Kind::NODE_LIFECYCLE);
    handlers->appendCustomHandler(node, custom);
    // Drops the reference held since construction, which destroys the node. After this the pointer
    // is just a key for the lookup and must not be dereferenced.
    node->release();
    EXPECT_FALSE(stored(lifecycle));
    EXPECT_FALSE(stored(custom));
    EXPECT_EQ(handlers->findObjectHandler(node, Kind::NODE_LIFECYCLE), 0);
}

TEST_F(HandlerMgrTest, InitEmptiesTheMap) {
    handlers->setObjectHandler(&objectA, function(), Kind::NODE_LIFECYCLE);
    handlers->init();
    EXPECT_EQ(handlers->findObjectHandler(&objectA, Kind::NODE_LIFECYCLE), 0);
}
