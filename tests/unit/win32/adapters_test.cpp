/*
 * Tests GetAdaptersInfo with scripted adapters, with scripted failures and with the machine's own
 * list. The tests mostly go through `query`, which does the usual two calls: one to learn the size
 * and one to fetch the records. Scripted answers stay in force until they are cleared, so TearDown
 * removes them.
 */
#include <iphlpapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "win32/testing/scripted_answers.h"

namespace {

using win32::testing::ScriptedAdapter;

class Adapters : public ::testing::Test {
protected:
    void TearDown() override { win32::testing::clearScriptedAnswers(); }

    // Asks once with room for one record, then with the size asked for.
    static DWORD query(std::vector<unsigned char>& room) {
        // On overflow the call replaces `size` with the bytes it needs: for two adapters the first
        // call fails and the second gets room for two records. The records are linked by pointers,
        // so `room` must stay alive and unchanged while the list is read.
        ULONG size = sizeof(IP_ADAPTER_INFO);
        room.assign(size, 0);
        DWORD result = GetAdaptersInfo(reinterpret_cast<PIP_ADAPTER_INFO>(room.data()), &size);
        if (result == ERROR_BUFFER_OVERFLOW) {
            room.assign(size, 0);
            result = GetAdaptersInfo(reinterpret_cast<PIP_ADAPTER_INFO>(room.data()), &size);
        }
        return result;
    }
};

TEST_F(Adapters, ScriptedAdaptersAreListedInOrder) {
    win32::testing::scriptAdapters({
        {"wlan0", IF_TYPE_IEEE80211, {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}, "192.168.1.7"},
        {"eth0", MIB_IF_TYPE_ETHERNET, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, ""},
    });
    std::vector<unsigned char> room;
    ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), query(room));
    // Confirms that the second call took place, as the first offers room for one record only.
    ASSERT_EQ(2 * sizeof(IP_ADAPTER_INFO), room.size());

    auto* first = reinterpret_cast<PIP_ADAPTER_INFO>(room.data());
    EXPECT_STREQ("wlan0", first->AdapterName);
    EXPECT_EQ(static_cast<UINT>(IF_TYPE_IEEE80211), first->Type);
    EXPECT_STREQ("192.168.1.7", first->IpAddressList.IpAddress.String);
    ASSERT_NE(nullptr, first->Next);
    PIP_ADAPTER_INFO second = first->Next;
    EXPECT_STREQ("eth0", second->AdapterName);
    EXPECT_EQ(static_cast<UINT>(MIB_IF_TYPE_ETHERNET), second->Type);
    EXPECT_EQ(6u, second->AddressLength);
    const BYTE expected[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    EXPECT_EQ(0, std::memcmp(expected, second->Address, 6));
    // An adapter scripted without an address reports this text, not an empty one.
    EXPECT_STREQ("0.0.0.0", second->IpAddressList.IpAddress.String);
    EXPECT_EQ(nullptr, second->Next);
}

TEST_F(Adapters, FailuresAndSizes) {
    ULONG size = 0;
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetAdaptersInfo(nullptr, nullptr));

    win32::testing::scriptAdapters({{"eth0", MIB_IF_TYPE_ETHERNET, {1, 2, 3, 4, 5, 6}, ""}});
    // A null buffer with size 0 is a valid way to ask for the size, unlike the null size pointer
    // above.
    EXPECT_EQ(static_cast<DWORD>(ERROR_BUFFER_OVERFLOW), GetAdaptersInfo(nullptr, &size));
    EXPECT_EQ(sizeof(IP_ADAPTER_INFO), size);

    // Scripting an empty list is itself an answer, "no adapters", and differs from scripting
    // nothing, which leaves the machine's list in place.
    win32::testing::scriptAdapters({});
    std::vector<unsigned char> room;
    EXPECT_EQ(static_cast<DWORD>(ERROR_NO_DATA), query(room));

    win32::testing::scriptAdapterFailure(ERROR_NOT_SUPPORTED);
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_SUPPORTED), query(room));
}

TEST_F(Adapters, MachineListLeavesOutLoopback) {
    std::vector<unsigned char> room;
    // Nothing is scripted here, so the outcome depends on the machine. Having no adapter besides
    // loopback is accepted, and the test then ends early because `room` holds no record to read.
    DWORD result = query(room);
    ASSERT_TRUE(result == ERROR_SUCCESS || result == ERROR_NO_DATA) << result;
    if (result != ERROR_SUCCESS) return;
    for (auto* a = reinterpret_cast<PIP_ADAPTER_INFO>(room.data()); a; a = a->Next) {
        EXPECT_STRNE("lo", a->AdapterName);
        EXPECT_NE(static_cast<UINT>(MIB_IF_TYPE_LOOPBACK), a->Type);
        EXPECT_LE(a->AddressLength, static_cast<UINT>(MAX_ADAPTER_ADDRESS_LENGTH));
    }
}

}  // namespace
