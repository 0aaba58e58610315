/*
 * Checks the counting of Winsock start-ups and the look-up of hosts through getaddrinfo, with
 * scripted adapters or the machine's own. A look-up succeeds only after WSAStartup, so tests that
 * expect an address call start() first. first_ipv4 turns the answer into text for plain
 * comparison, and the teardown undoes leftover start-ups and scripts.
 */
#include <iphlpapi.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <string>

#include "win32/testing/scripted_answers.h"

namespace {

using win32::testing::ScriptedAdapter;

class Resolution : public ::testing::Test {
protected:
    void TearDown() override {
        // Start-ups are counted for the whole process, so this cleans up until the call fails; one
        // left over would let NothingResolvesBeforeStartUp resolve.
        while (WSACleanup() == 0) {
        }
        win32::testing::clearScriptedAnswers();
    }

    static void start() {
        WSADATA data;
        ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 0), &data));
    }

    // The first IPv4 address getaddrinfo answers for the host, or the resolver's code.
    static std::string first_ipv4(const char* host, int* code = nullptr) {
        addrinfo hints{};
        hints.ai_flags = AI_PASSIVE;
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        const int result = getaddrinfo(host, nullptr, &hints, &list);
        // Stored before the early return, so that a caller sees the code of a failed look-up too.
        if (code) *code = result;
        if (result != 0 || !list) return std::string();
        char text[16] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(list->ai_addr)->sin_addr, text, sizeof text);
        freeaddrinfo(list);
        return text;
    }
};

TEST_F(Resolution, StartUpOffersUpToTwoTwoAndCountsItsCleanUps) {
    WSADATA data;
    // The refused start-up is not counted: the two that succeed below need exactly two clean-ups,
    // and the third fails.
    EXPECT_EQ(WSAVERNOTSUPPORTED, WSAStartup(MAKEWORD(1, 0), &data));
    ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 0), &data));
    EXPECT_EQ(MAKEWORD(2, 0), data.wVersion);
    EXPECT_EQ(MAKEWORD(2, 2), data.wHighVersion);
    ASSERT_EQ(0, WSAStartup(MAKEWORD(3, 1), &data));
    EXPECT_EQ(MAKEWORD(2, 2), data.wVersion);
    EXPECT_EQ(0, WSACleanup());
    EXPECT_EQ(0, WSACleanup());
    EXPECT_EQ(SOCKET_ERROR, WSACleanup());
    EXPECT_EQ(WSANOTINITIALISED, WSAGetLastError());
}

TEST_F(Resolution, NothingResolvesBeforeStartUp) {
    int code = 0;
    EXPECT_EQ("", first_ipv4("127.0.0.1", &code));
    EXPECT_EQ(WSANOTINITIALISED, code);
}

TEST_F(Resolution, TheEmptyHostIsTheFirstScriptedAdapterWithAnAddress) {
    start();
    // eth0 has no address and is passed over; wlan0 comes before eth1, so its address is the
    // answer.
    win32::testing::scriptAdapters({
        {"eth0", MIB_IF_TYPE_ETHERNET, {1, 2, 3, 4, 5, 6}, ""},
        {"wlan0", IF_TYPE_IEEE80211, {1, 2, 3, 4, 5, 7}, "192.168.1.7"},
        {"eth1", MIB_IF_TYPE_ETHERNET, {1, 2, 3, 4, 5, 8}, "10.0.0.2"},
    });
    EXPECT_EQ("192.168.1.7", first_ipv4(""));
    EXPECT_EQ("127.0.0.1", first_ipv4("127.0.0.1"));
}

TEST_F(Resolution, NoAdapterAddressMeansTheLocalHostIsNotFound) {
    start();
    win32::testing::scriptAdapters({{"eth0", MIB_IF_TYPE_ETHERNET, {1, 2, 3, 4, 5, 6}, ""}});
    int code = 0;
    EXPECT_EQ("", first_ipv4("", &code));
    EXPECT_NE(0, code);
}

TEST_F(Resolution, TheMachinesAnswerIsNeverLoopback) {
    start();
    const std::string address = first_ipv4("");
    // Searching backwards from index 0 can match only at the start, which makes this a prefix
    // test; an empty answer passes it as well.
    EXPECT_NE(0u, address.rfind("127.", 0)) << address;
}

}  // namespace
