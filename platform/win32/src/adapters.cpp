// GetAdaptersInfo over getifaddrs: one record per interface that has a
// link-layer entry, loopback left out as Windows leaves it out. Wireless
// interfaces (those the kernel lists under /sys/class/net/NAME/wireless) are
// IF_TYPE_IEEE80211, other Ethernet-framed ones MIB_IF_TYPE_ETHERNET.

#include <iphlpapi.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "scripted_state.h"

namespace {

using win32::testing::ScriptedAdapter;

// Follows symbolic links and holds for files and directories alike; a failed stat of whatever
// cause counts as absent.
bool path_exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// Only Ethernet framing leads to the look into /sys, because wireless interfaces report that same
// hardware type.
UINT adapter_type(const std::string& name, unsigned short hardwareType) {
    switch (hardwareType) {
    case ARPHRD_ETHER:
        return path_exists("/sys/class/net/" + name + "/wireless") ? IF_TYPE_IEEE80211 : MIB_IF_TYPE_ETHERNET;
    case ARPHRD_PPP:
        return MIB_IF_TYPE_PPP;
    default:
        return MIB_IF_TYPE_OTHER;
    }
}

// The address must be of family AF_INET, which the caller checks before the cast here. The zeroed
// buffer makes a failed conversion come out as an empty string.
std::string ipv4_text(const sockaddr* address) {
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    return text;
}

// The machine's adapters, or an error code.
DWORD machine_adapters(std::vector<ScriptedAdapter>& adapters) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return ERROR_NOT_SUPPORTED;
    // getifaddrs lists an interface once per address, so this pass takes just the link-layer
    // entries to get one record each. An entry may have no address at all, hence the null test
    // before the family is read.
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        ScriptedAdapter adapter;
        adapter.name = entry->ifa_name;
        adapter.type = adapter_type(adapter.name, link->sll_hatype);
        // The length is capped so that the copy stays within the fixed address arrays, here and
        // later in the record.
        std::size_t length = std::min<std::size_t>(link->sll_halen, MAX_ADAPTER_ADDRESS_LENGTH);
        adapter.address.assign(link->sll_addr, link->sll_addr + length);
        adapters.push_back(adapter);
    }
    // IPv4 addresses are joined by interface name in a second pass, when the adapters have all
    // been collected. The first address found stays; further ones of the same interface are passed
    // over, as are those of interfaces without a record, such as loopback.
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        for (ScriptedAdapter& adapter : adapters)
            if (adapter.name == entry->ifa_name && adapter.ipAddress.empty())
                adapter.ipAddress = ipv4_text(entry->ifa_addr);
    }
    ::freeifaddrs(list);
    return ERROR_SUCCESS;
}

// Cuts the text to fit and always terminates it: a field of 16 takes at most 15 characters. The
// size must not be 0, since size - 1 would wrap around.
void copy_text(char* field, std::size_t size, const std::string& text) {
    std::size_t length = std::min(size - 1, text.size());
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

void fill_record(IP_ADAPTER_INFO& record, const ScriptedAdapter& adapter, DWORD index) {
    std::memset(&record, 0, sizeof record);
    record.ComboIndex = index;
    record.Index = index;
    copy_text(record.AdapterName, sizeof record.AdapterName, adapter.name);
    copy_text(record.Description, sizeof record.Description, adapter.name);
    record.AddressLength = static_cast<UINT>(std::min<std::size_t>(adapter.address.size(), MAX_ADAPTER_ADDRESS_LENGTH));
    std::copy_n(adapter.address.begin(), record.AddressLength, record.Address);
    record.Type = adapter.type;
    // This points into the record itself, so a record has to be filled where it will stay; a copy
    // would still point at the old one.
    record.CurrentIpAddress = &record.IpAddressList;
    copy_text(record.IpAddressList.IpAddress.String, sizeof record.IpAddressList.IpAddress.String,
              adapter.ipAddress.empty() ? "0.0.0.0" : adapter.ipAddress);
    copy_text(record.IpAddressList.IpMask.String, sizeof record.IpAddressList.IpMask.String, "0.0.0.0");
    copy_text(record.GatewayList.IpAddress.String, sizeof record.GatewayList.IpAddress.String, "0.0.0.0");
}

}  // namespace

// Callers usually call twice: first with no buffer or a small one to learn the size, then with one
// that is large enough. A scripted adapter list takes the place of the machine's, and a scripted
// error is returned before its list is looked at.
extern "C" DWORD WINAPI GetAdaptersInfo(PIP_ADAPTER_INFO adapters, PULONG size) {
    if (!size) return ERROR_INVALID_PARAMETER;

    std::vector<ScriptedAdapter> found;
    if (auto scripted = win32::detail::scriptedAdapters()) {
        if (scripted->error != ERROR_SUCCESS) return scripted->error;
        found = scripted->adapters;
    } else if (DWORD error = machine_adapters(found); error != ERROR_SUCCESS) {
        return error;
    }
    if (found.empty()) return ERROR_NO_DATA;

    ULONG needed = static_cast<ULONG>(found.size() * sizeof(IP_ADAPTER_INFO));
    // The size needed is written back only on this path, and the buffer is left untouched.
    if (!adapters || *size < needed) {
        *size = needed;
        return ERROR_BUFFER_OVERFLOW;
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        // Indexes count from 1 in list order. With two adapters, record 1 links to record 2, whose
        // Next is null and ends the list.
        fill_record(adapters[i], found[i], static_cast<DWORD>(i + 1));
        adapters[i].Next = i + 1 < found.size() ? &adapters[i + 1] : nullptr;
    }
    return ERROR_SUCCESS;
}
