// getaddrinfo with the Windows rules in front of the system resolver: no
// answer before WSAStartup, and the empty host name answered with the local
// computer's first non-loopback IPv4 address (the scripted adapters' when a
// test scripts them). The link step routes every getaddrinfo of a program
// built on this platform through the wrapper below.

#include <ws2tcpip.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <string>

#include "scripted_state.h"
#include "socket_startup.h"

extern "C" int __real_getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result);

namespace {

std::string machine_ipv4() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return std::string();
    std::string text;
    for (ifaddrs* entry = list; entry && text.empty(); entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        char dotted[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, dotted, sizeof dotted)) text = dotted;
    }
    ::freeifaddrs(list);
    return text;
}

std::string local_ipv4() {
    if (auto scripted = win32::detail::scriptedAdapters()) {
        for (const auto& adapter : scripted->adapters)
            if (!adapter.ipAddress.empty() && adapter.ipAddress != "0.0.0.0") return adapter.ipAddress;
        return std::string();
    }
    return machine_ipv4();
}

}  // namespace

extern "C" int __wrap_getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) {
    if (!win32::detail::sockets_started()) {
        SetLastError(WSANOTINITIALISED);
        return WSANOTINITIALISED;
    }
    if (!node || *node) return __real_getaddrinfo(node, service, hints, result);

    // The answer is the system resolver's for the address itself, so that
    // freeaddrinfo releases it as any other.
    const std::string address = local_ipv4();
    if (address.empty()) {
        SetLastError(WSAHOST_NOT_FOUND);
        return EAI_NONAME;
    }
    addrinfo numeric{};
    if (hints) numeric = *hints;
    numeric.ai_family = AF_INET;
    numeric.ai_flags = (numeric.ai_flags & ~AI_PASSIVE) | AI_NUMERICHOST;
    numeric.ai_addr = nullptr;
    numeric.ai_canonname = nullptr;
    numeric.ai_next = nullptr;
    return __real_getaddrinfo(address.c_str(), service, &numeric, result);
}
