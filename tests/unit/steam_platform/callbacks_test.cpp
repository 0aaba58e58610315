/*
 * Covers how the simulated client passes queued records to member callbacks. A Purchases object
 * registers itself for id 152 while it lives, queueCallback stores a record, and
 * SteamAPI_RunCallbacks delivers it once SteamAPI_Init has succeeded. The later tests change the
 * set of records or receivers from inside a delivery, through the `duringCallback` hook.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "steam/steam_api.h"
#include "steam/testing/simulated_client.h"

namespace {

// A program object with a member callback for callback 152.
class Purchases {
public:
    std::vector<uint64> authorised;
    std::vector<uint64> declined;
    std::function<void()> duringCallback;

private:
    // The macro ties the registration to the object's lifetime. The record is stored before the
    // hook runs, so the hook already sees it in the lists.
    STEAM_CALLBACK(Purchases, OnPayResult, MicroTxnAuthorizationResponse_t) {
        (param->m_bAuthorized ? authorised : declined).push_back(param->m_ulOrderID);
        if (duringCallback) duringCallback();
    }
};

MicroTxnAuthorizationResponse_t response(uint64 orderId, bool authorised) {
    MicroTxnAuthorizationResponse_t record{};
    record.m_unAppID = 480;
    record.m_ulOrderID = orderId;
    record.m_bAuthorized = authorised ? 1 : 0;
    return record;
}

// Another record type that claims id 152 with the wrong size.
struct Short152 {
    enum { k_iCallback = 152 };
    uint32 value;
};

class SteamCallbacks : public ::testing::Test {
protected:
    void SetUp() override {
        steam::testing::startClient();
        ASSERT_TRUE(SteamAPI_Init());
    }
    void TearDown() override { steam::testing::resetClient(); }
};

TEST_F(SteamCallbacks, AMemberCallbackIsRegisteredForItsLifetime) {
    EXPECT_EQ(0u, steam::testing::registeredCallbackCount(152));
    {
        Purchases purchases;
        EXPECT_EQ(1u, steam::testing::registeredCallbackCount(152));
    }
    EXPECT_EQ(0u, steam::testing::registeredCallbackCount(152));
}

TEST_F(SteamCallbacks, RecordsWaitForThePumpAndArriveInOrder) {
    Purchases purchases;
    steam::testing::queueCallback(response(0, true));
    steam::testing::queueCallback(response(UINT64_MAX, true));
    steam::testing::queueCallback(response(77, false));
    EXPECT_TRUE(purchases.authorised.empty());
    EXPECT_EQ(3u, steam::testing::queuedCallbackCount());

    SteamAPI_RunCallbacks();
    EXPECT_EQ((std::vector<uint64>{0, UINT64_MAX}), purchases.authorised);
    EXPECT_EQ((std::vector<uint64>{77}), purchases.declined);
    EXPECT_EQ(0u, steam::testing::queuedCallbackCount());
    EXPECT_EQ(1u, steam::testing::pumpCount());
}

TEST_F(SteamCallbacks, NothingIsDeliveredBeforeStartUp) {
    // Undoes the start-up from SetUp and leaves a client that runs but is not initialised. The
    // record then has to stay queued through the first pump, which is counted all the same, and
    // arrive with the second.
    steam::testing::resetClient();
    steam::testing::startClient();
    Purchases purchases;
    steam::testing::queueCallback(response(5, true));
    SteamAPI_RunCallbacks();
    EXPECT_TRUE(purchases.authorised.empty());
    EXPECT_EQ(1u, steam::testing::queuedCallbackCount());

    ASSERT_TRUE(SteamAPI_Init());
    SteamAPI_RunCallbacks();
    EXPECT_EQ((std::vector<uint64>{5}), purchases.authorised);
    EXPECT_EQ(2u, steam::testing::pumpCount());
}

TEST_F(SteamCallbacks, RecordsWithoutReceiverOrOfTheWrongSizeAreDropped) {
    // Nobody is registered yet, so this record is gone after the pump and the object created below
    // must not receive it.
    steam::testing::queueCallback(response(1, true));
    SteamAPI_RunCallbacks();
    Purchases purchases;
    // The id matches a receiver but the size does not. Delivering it would let the member read
    // past the four bytes of the record.
    steam::testing::queueCallback(Short152{9});
    steam::testing::queueCallback(153, nullptr, 0);
    SteamAPI_RunCallbacks();
    EXPECT_TRUE(purchases.authorised.empty());
    EXPECT_TRUE(purchases.declined.empty());
    EXPECT_EQ(0u, steam::testing::queuedCallbackCount());
}

TEST_F(SteamCallbacks, RecordsQueuedOrPumpsStartedDuringAPumpWaitForTheNextPump) {
    Purchases purchases;
    purchases.duringCallback = [&] {
        // The size test lets only the first delivery queue a record; without it each delivery
        // would queue another. In the first pump order 1 arrives, order 2 is queued and the nested
        // pump delivers nothing, so the list is still {1} afterwards.
        if (purchases.authorised.size() == 1) steam::testing::queueCallback(response(2, true));
        SteamAPI_RunCallbacks();
    };
    steam::testing::queueCallback(response(1, true));
    SteamAPI_RunCallbacks();
    EXPECT_EQ((std::vector<uint64>{1}), purchases.authorised);
    SteamAPI_RunCallbacks();
    EXPECT_EQ((std::vector<uint64>{1, 2}), purchases.authorised);
}

TEST_F(SteamCallbacks, ACallbackDestroyedDuringThePumpIsNotCalled) {
    Purchases first;
    auto* second = new Purchases;
    first.duringCallback = [&] {
        // Removes a receiver of the same record in the middle of its delivery. A pump that walked
        // a plain copy of the receivers could still call the deleted object. Setting the pointer
        // to null keeps a second run of the hook harmless.
        delete second;
        second = nullptr;
    };
    steam::testing::queueCallback(response(3, true));
    SteamAPI_RunCallbacks();
    EXPECT_EQ((std::vector<uint64>{3}), first.authorised);
    EXPECT_EQ(nullptr, second);
    EXPECT_EQ(1u, steam::testing::registeredCallbackCount(152));
}

}  // namespace
