/*
 * Asks Windows for the preferred UI language and for a hardware address to use as the user id. The
 * first getInstance() creates the object and collects both, so later calls only read what was
 * kept. A failed query is not reported: the language stays "en" and the id becomes a constant.
 */
#include "app/HostDeviceInfo.h"

#include <windows.h>
#include <iphlpapi.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

HostDeviceInfo*& instance() {
    static HostDeviceInfo* info = nullptr;
    return info;
}

}  // namespace

HostDeviceInfo* HostDeviceInfo::getInstance() {
    if (!instance()) {
        instance() = new HostDeviceInfo();
        instance()->collect();
    }
    return instance();
}

void HostDeviceInfo::resetInstance() {
    delete instance();
    instance() = nullptr;
}

void HostDeviceInfo::collect() {
    readUiLanguage();
    makeUserId();
}

void HostDeviceInfo::readUiLanguage() {
    ULONG count = 0, length = 0;
    // Called without a buffer, this only gives the length in UTF-16 units; the second call fills
    // the buffer.
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) || length == 0) return;
    WCHAR* languages = new (std::nothrow) WCHAR[length];
    if (!languages) return;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, languages, &length)) {
        // The list holds zero-terminated names in order of preference, and only the first is
        // taken.
        std::size_t units = 0;
        while (units < length && languages[units] != L'\0') ++units;
        // One UTF-16 unit needs at most three UTF-8 bytes: "en-US" has 5 units, so 16 bytes with
        // the final zero, which calloc supplies because the conversion is given no terminator.
        std::size_t size = 3 * units + 1;
        char* name = static_cast<char*>(std::calloc(size, 1));
        if (name) {
            if (units > 0)
                WideCharToMultiByte(CP_UTF8, 0, languages, static_cast<int>(units), name,
                                    static_cast<int>(size - 1), nullptr, nullptr);
            _uiLanguage = name;
            std::free(name);
        }
    }
    delete[] languages;
}

std::string HostDeviceInfo::makeUserId() {
    // Computers without a matching adapter all get the same constant.
    if (_userId.empty() && !format_first_adapter_mac(_userId)) _userId = "guid-fixed-1234567890";
    return _userId;
}

bool format_first_adapter_mac(std::string& out) {
    ULONG size = sizeof(IP_ADAPTER_INFO);
    auto* adapters = static_cast<PIP_ADAPTER_INFO>(std::malloc(size));
    if (!adapters) return false;
    DWORD result = GetAdaptersInfo(adapters, &size);
    // One entry was too small; size now holds the bytes needed, so ask again.
    if (result == ERROR_BUFFER_OVERFLOW) {
        std::free(adapters);
        adapters = static_cast<PIP_ADAPTER_INFO>(std::malloc(size));
        if (!adapters) return false;
        result = GetAdaptersInfo(adapters, &size);
    }
    bool found = false;
    if (result == ERROR_SUCCESS) {
        for (PIP_ADAPTER_INFO adapter = adapters; adapter; adapter = adapter->Next) {
            if (adapter->Type != MIB_IF_TYPE_ETHERNET || adapter->AddressLength != 6) continue;
            // Twelve hex digits, five dashes and the final zero make 18.
            char text[18];
            std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", adapter->Address[0],
                          adapter->Address[1], adapter->Address[2], adapter->Address[3], adapter->Address[4],
                          adapter->Address[5]);
            out = text;
            found = true;
            break;
        }
    }
    std::free(adapters);
    return found;
}
