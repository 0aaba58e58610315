#pragma once

#include <string>

// The user's preferred UI language and a user id made from the hardware
// address of the computer's first Ethernet adapter; one per process.
class HostDeviceInfo {
public:
    static HostDeviceInfo* getInstance();
    // Tests only: the next getInstance() collects afresh.
    static void resetInstance();

    std::string getUiLanguage() const { return _uiLanguage; }
    std::string getUserId() const { return _userId; }

    void collect();
    void readUiLanguage();
    // Computed on the first call, then kept.
    std::string makeUserId();

private:
    HostDeviceInfo() = default;

    std::string _uiLanguage = "en";
    std::string _userId;
};

// The first Ethernet adapter's six-byte address as "00-1A-2B-3C-4D-5E";
// false, leaving the text alone, when there is none.
bool format_first_adapter_mac(std::string& out);
