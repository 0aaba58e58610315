// WSAStartup and WSACleanup: a count of the start-ups in force, which the
// resolver asks before it answers, as Windows does.

#include <winsock2.h>

#include <atomic>
#include <cstring>

#include "socket_startup.h"

namespace {

std::atomic<int> startups{0};

constexpr WORD highest_version = MAKEWORD(2, 2);

}  // namespace

namespace win32::detail {

bool sockets_started() { return startups.load() > 0; }

}  // namespace win32::detail

extern "C" int WINAPI WSAStartup(WORD versionRequested, LPWSADATA data) {
    const int major = versionRequested & 0xff;
    const int minor = versionRequested >> 8;
    if (major < 1 || (major == 1 && minor < 1)) return WSAVERNOTSUPPORTED;
    if (!data) return WSAEFAULT;
    std::memset(data, 0, sizeof *data);
    // The version used is the one asked for, up to the highest offered.
    data->wVersion = major > 2 || (major == 2 && minor > 2) ? highest_version : versionRequested;
    data->wHighVersion = highest_version;
    std::strcpy(data->szDescription, "WinSock 2.0");
    std::strcpy(data->szSystemStatus, "Running");
    ++startups;
    return 0;
}

extern "C" int WINAPI WSACleanup() {
    int now = startups.load();
    do {
        if (now == 0) {
            SetLastError(WSANOTINITIALISED);
            return SOCKET_ERROR;
        }
    } while (!startups.compare_exchange_weak(now, now - 1));
    return 0;
}
