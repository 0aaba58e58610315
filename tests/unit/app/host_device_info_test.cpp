/*
 * Checks the user ID and interface language that HostDeviceInfo reports, with the Windows queries
 * answered by scripted values. HostDeviceInfo is a singleton that keeps its user ID, so a test
 * scripts the answers first, resets the instance if one may exist, and then asks for it.
 */
#include <gtest/gtest.h>

#include <iphlpapi.h>

#include <regex>
#include <string>

#include "app/HostDeviceInfo.h"
#include "win32/testing/scripted_answers.h"

namespace {

using win32::testing::ScriptedAdapter;

// Clears both the singleton and the scripted answers, so that neither reaches the next test.
class DeviceInfo : public ::testing::Test {
protected:
    void TearDown() override {
        HostDeviceInfo::resetInstance();
        win32::testing::clearScriptedAnswers();
    }
};

// The ID is the address of the first Ethernet adapter whose address is six bytes long, in
// uppercase hex pairs: 0xde, 0xad and so on give "DE-AD-BE-EF-00-01". An eight-byte address is
// passed over and not cut short. Without a match the fixed text is used.
TEST_F(DeviceInfo, UserIdFromTheFirstEthernetAdapter) {
    const struct {
        const char* label;
        std::vector<ScriptedAdapter> adapters;
        const char* userId;
    } cases[] = {
        {"wireless before Ethernet",
         {{"wlan0", IF_TYPE_IEEE80211, {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}, ""},
          {"eth0", MIB_IF_TYPE_ETHERNET, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, ""}},
         "00-1A-2B-3C-4D-5E"},
        {"the first of two Ethernet adapters",
         {{"eth0", MIB_IF_TYPE_ETHERNET, {0xde, 0xad, 0xbe, 0xef, 0x00, 0x01}, ""},
          {"eth1", MIB_IF_TYPE_ETHERNET, {1, 2, 3, 4, 5, 6}, ""}},
         "DE-AD-BE-EF-00-01"},
        {"an Ethernet address that is not six bytes long",
         {{"ib0", MIB_IF_TYPE_ETHERNET, {1, 2, 3, 4, 5, 6, 7, 8}, ""},
          {"eth1", MIB_IF_TYPE_ETHERNET, {1, 2, 3, 4, 5, 6}, ""}},
         "01-02-03-04-05-06"},
        {"no Ethernet adapter", {{"wlan0", IF_TYPE_IEEE80211, {1, 2, 3, 4, 5, 6}, ""}}, "guid-fixed-1234567890"},
        {"no adapter", {}, "guid-fixed-1234567890"},
    };
    for (const auto& c : cases) {
        win32::testing::scriptAdapters(c.adapters);
        HostDeviceInfo::resetInstance();
        EXPECT_EQ(c.userId, HostDeviceInfo::getInstance()->getUserId()) << c.label;
    }
}

// A failed query returns false and leaves the caller's string as it was; the user ID falls back to
// the fixed text.
TEST_F(DeviceInfo, FailedAdapterQuery) {
    win32::testing::scriptAdapterFailure(ERROR_NOT_SUPPORTED);
    std::string text = "kept";
    EXPECT_FALSE(format_first_adapter_mac(text));
    EXPECT_EQ("kept", text);
    EXPECT_EQ("guid-fixed-1234567890", HostDeviceInfo::getInstance()->getUserId());
}

TEST_F(DeviceInfo, UserIdIsComputedOnce) {
    win32::testing::scriptAdapters({{"eth0", MIB_IF_TYPE_ETHERNET, {1, 2, 3, 4, 5, 6}, ""}});
    HostDeviceInfo* info = HostDeviceInfo::getInstance();
    // The answers change after the instance exists, yet even makeUserId() keeps giving the first
    // address.
    win32::testing::scriptAdapters({{"eth0", MIB_IF_TYPE_ETHERNET, {9, 9, 9, 9, 9, 9}, ""}});
    EXPECT_EQ("01-02-03-04-05-06", info->makeUserId());
    EXPECT_EQ("01-02-03-04-05-06", HostDeviceInfo::getInstance()->getUserId());
}

// No adapters are scripted here, so the test accepts both forms: six uppercase hex pairs joined by
// dashes, or the fixed text.
TEST_F(DeviceInfo, MachineUserIdHasOneOfTheTwoForms) {
    std::string id = HostDeviceInfo::getInstance()->getUserId();
    EXPECT_TRUE(std::regex_match(id, std::regex("([0-9A-F]{2}-){5}[0-9A-F]{2}")) || id == "guid-fixed-1234567890")
        << id;
}

// The first language of the list is reported unchanged, with non-ASCII names as UTF-8 bytes. A
// failed query gives "en".
TEST_F(DeviceInfo, UiLanguage) {
    const struct {
        const char* label;
        std::vector<std::string> languages;
        bool fails;
        const char* expected;
    } cases[] = {
        {"first of the list", {"zh-CN", "en-US"}, false, "zh-CN"},
        {"Windows form kept", {"en-US"}, false, "en-US"},
        {"non-ASCII name", {"x-\xC3\xA9t\xC3\xA9"}, false, "x-\xC3\xA9t\xC3\xA9"},
        {"query fails", {}, true, "en"},
    };
    for (const auto& c : cases) {
        if (c.fails)
            win32::testing::scriptUiLanguageFailure();
        else
            win32::testing::scriptUiLanguages(c.languages);
        // Without the reset, the instance made for the case before would answer.
        HostDeviceInfo::resetInstance();
        EXPECT_EQ(c.expected, HostDeviceInfo::getInstance()->getUiLanguage()) << c.label;
    }
}

}  // namespace
