/*
 * Checks the simulated client's side of the Steam interface: start-up, finding the user interface,
 * and session tickets. The steps build on each other, as startClient makes SteamAPI_Init succeed
 * and only then does SteamUser return an object to ask for tickets. The client's state outlives a
 * single test, so TearDown resets it each time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "steam/steam_api.h"
#include "steam/testing/simulated_client.h"

namespace {

class SteamClient : public ::testing::Test {
protected:
    void TearDown() override { steam::testing::resetClient(); }

    // Needs an initialised client, since SteamUser() is used without a check. The 0xEE filling
    // makes bytes that the client counted but did not write stand out in a comparison.
    static std::vector<uint8> ticketBytes(HAuthTicket* handle = nullptr) {
        std::vector<uint8> buffer(1024, 0xEE);
        uint32 count = 0;
        HAuthTicket ticket = SteamUser()->GetAuthSessionTicket(buffer.data(), 1024, &count);
        if (handle) *handle = ticket;
        buffer.resize(count);
        return buffer;
    }
};

TEST_F(SteamClient, WithoutAClientNothingStarts) {
    EXPECT_FALSE(SteamAPI_Init());
    EXPECT_EQ(0, SteamAPI_GetHSteamUser());
    EXPECT_EQ(nullptr, SteamUser());
    EXPECT_EQ(nullptr, SteamInternal_FindOrCreateUserInterface(1, STEAMUSER_INTERFACE_VERSION));
}

TEST_F(SteamClient, ARunningClientOffersTheUserInterfaceOfItsVersionOnly) {
    steam::testing::startClient();
    // Started but not initialised: the accessor still finds nothing.
    EXPECT_EQ(nullptr, SteamUser());
    ASSERT_TRUE(SteamAPI_Init());
    // Initialising a second time is allowed and also reports success.
    EXPECT_TRUE(SteamAPI_Init());

    const HSteamUser user = SteamAPI_GetHSteamUser();
    EXPECT_NE(0, user);
    ASSERT_NE(nullptr, SteamUser());
    EXPECT_EQ(SteamUser(), SteamInternal_FindOrCreateUserInterface(user, "SteamUser021"));
    // From here on each call gets one argument wrong: the version, the user, then a null version.
    EXPECT_EQ(nullptr, SteamInternal_FindOrCreateUserInterface(user, "SteamUser020"));
    EXPECT_EQ(nullptr, SteamInternal_FindOrCreateUserInterface(user + 1, "SteamUser021"));
    EXPECT_EQ(nullptr, SteamInternal_FindOrCreateUserInterface(user, nullptr));
}

TEST_F(SteamClient, AccessorsLookAgainAfterEachStartUpAndReset) {
    // Asking too early matters here. The null found now must not be remembered after start-up, nor
    // the pointer found later after the reset.
    EXPECT_EQ(nullptr, SteamUser());
    steam::testing::startClient();
    ASSERT_TRUE(SteamAPI_Init());
    EXPECT_NE(nullptr, SteamUser());
    steam::testing::resetClient();
    EXPECT_EQ(nullptr, SteamUser());
}

TEST_F(SteamClient, ContextInitRunsTheInitialiserOncePerStartUp) {
    // Static because a lambda converts to a plain function pointer only if it captures nothing. It
    // is set to 0 separately so that repeating the test in one process starts afresh.
    static int runs;
    runs = 0;
    SteamContextInitData data = {[](void* context) {
                                     ++runs;
                                     *static_cast<void**>(context) = &runs;
                                 },
                                 0, nullptr};
    steam::testing::startClient();
    ASSERT_TRUE(SteamAPI_Init());
    void* first = SteamInternal_ContextInit(&data);
    void* second = SteamInternal_ContextInit(&data);
    EXPECT_EQ(1, runs);
    EXPECT_EQ(first, second);
    // The call returns the address of the context slot, not its content; the slot holds what the
    // initialiser stored there.
    EXPECT_EQ(&data.context, first);
    EXPECT_EQ(&runs, data.context);
}

TEST_F(SteamClient, TicketsCarryTheSetBytesAndANewHandleEachTime) {
    steam::testing::startClient();
    ASSERT_TRUE(SteamAPI_Init());
    steam::testing::setTicket({0x00, 0xAB, 0x5F, 0x80, 0xFF});

    HAuthTicket first = k_HAuthTicketInvalid, second = k_HAuthTicketInvalid;
    // The leading zero byte shows that the length comes from the count, not from a terminator.
    EXPECT_EQ((std::vector<uint8>{0x00, 0xAB, 0x5F, 0x80, 0xFF}), ticketBytes(&first));
    EXPECT_EQ(5u, ticketBytes(&second).size());
    EXPECT_NE(k_HAuthTicketInvalid, first);
    EXPECT_NE(first, second);
    EXPECT_EQ(2u, steam::testing::ticketRequestCount());
}

TEST_F(SteamClient, ATicketLargerThanTheBufferIsRefused) {
    steam::testing::startClient();
    ASSERT_TRUE(SteamAPI_Init());
    // One byte more than the buffer holds. The count starts at 7 to prove that the refusal sets it
    // to 0, and the buffer must stay untouched, with no partial copy.
    steam::testing::setTicket(std::vector<uint8>(1025, 0x42));
    std::vector<uint8> buffer(1024, 0);
    uint32 count = 7;
    EXPECT_EQ(k_HAuthTicketInvalid, SteamUser()->GetAuthSessionTicket(buffer.data(), 1024, &count));
    EXPECT_EQ(0u, count);
    EXPECT_EQ(0, buffer[0]);
}

TEST_F(SteamClient, AMisbehavingClientCanReportAnyLength) {
    steam::testing::startClient();
    ASSERT_TRUE(SteamAPI_Init());
    steam::testing::setTicket({1, 2, 3});
    // Changes only the reported count; the three real bytes are still copied. A caller must
    // therefore limit the count to its own buffer before using it.
    steam::testing::reportTicketLength(5000);
    std::vector<uint8> buffer(1024, 0);
    uint32 count = 0;
    EXPECT_NE(k_HAuthTicketInvalid, SteamUser()->GetAuthSessionTicket(buffer.data(), 1024, &count));
    EXPECT_EQ(5000u, count);
    EXPECT_EQ(3, buffer[2]);
}

}  // namespace
