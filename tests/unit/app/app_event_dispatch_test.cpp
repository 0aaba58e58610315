/*
 * Sends AppEvent objects through the director's event dispatcher and checks which listeners get
 * them and with what content. The fixture's listen() subscribes to a name and copies each event it
 * sees into `received`, which the tests then inspect. Listeners must be added before the dispatch
 * they are to record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppEvent.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace {

// Holds copies, because the events are gone when the checks run. `listener` is the subscribed
// name, `name` the one the event carries.
struct Received {
    std::string listener;
    std::string name;
    int kind;
    std::string payload;
    void* userData;
};

class AppEventDispatch : public ::testing::Test {
protected:
    // The listeners capture the fixture's `this`, so the director is reset before the fixture is
    // destroyed.
    void TearDown() override { engine::Director::resetInstance(); }

    void listen(const std::string& eventName) {
        dispatcher()->addCustomEventListener(eventName, [this, eventName](engine::EventCustom* event) {
            auto* app = dynamic_cast<AppEvent*>(event);
            // A failed assertion leaves just this callback, so an event of another class adds no
            // entry.
            ASSERT_NE(nullptr, app);
            received.push_back({eventName, app->getEventName(), app->getKind(), app->getPayload(), app->getUserData()});
        });
    }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

    std::vector<Received> received;
};

TEST_F(AppEventDispatch, ListenersOfTheNameReceiveTheEvent) {
    listen("APP.EVENT.DROP");
    listen("APP.EVENT");

    {
        AppEvent drop("APP.EVENT.DROP", 2);
        drop.setPayload("/home/u/level 1.png");
        dispatcher()->dispatchEvent(&drop);
    }
    // One entry shows that the "APP.EVENT" listener stayed silent, although its name is a prefix
    // of the dispatched one.
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ("APP.EVENT.DROP", received[0].listener);
    EXPECT_EQ("APP.EVENT.DROP", received[0].name);
    EXPECT_EQ(2, received[0].kind);
    EXPECT_EQ("/home/u/level 1.png", received[0].payload);
    EXPECT_EQ(nullptr, received[0].userData);

    // Serves by its address alone, to show that the pointer arrives unchanged.
    int menuItem = 0;
    {
        AppEvent menu("APP.EVENT", 1);
        menu.setPayload(R"({"data":"EXIT_MENU","name":"menuClicked"})");
        menu.setUserData(&menuItem);
        dispatcher()->dispatchEvent(&menu);
    }
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ("APP.EVENT", received[1].listener);
    EXPECT_EQ(1, received[1].kind);
    EXPECT_EQ(R"({"data":"EXIT_MENU","name":"menuClicked"})", received[1].payload);
    EXPECT_EQ(&menuItem, received[1].userData);
}

TEST_F(AppEventDispatch, OtherNamesReachNoListener) {
    listen("APP.EVENT.DROP");
    // Extends the subscribed name by "PED", so matching by prefix would record an entry.
    AppEvent event("APP.EVENT.DROPPED", 2);
    dispatcher()->dispatchEvent(&event);
    EXPECT_TRUE(received.empty());
}

}  // namespace
