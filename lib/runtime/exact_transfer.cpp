#include "lib/runtime/exact_transfer.h"

#include <algorithm>
#include <climits>

namespace {

// A call that moved nothing for now; the loop waits and asks again.
bool transferred_nothing(int result) {
    if (result == 0) return true;
    int error = WSAGetLastError();
    return error == WSAEWOULDBLOCK || error == WSAEINTR;
}

// One call for at most INT_MAX bytes, since the socket calls count in int.
int chunk(std::uint32_t remaining) { return static_cast<int>(std::min<std::uint32_t>(remaining, INT_MAX)); }

}  // namespace

bool recv_exact(SOCKET socket, char* buffer, std::uint32_t count) {
    std::uint32_t remaining = count;
    while (remaining != 0) {
        int got = recv(socket, buffer + (count - remaining), chunk(remaining), 0);
        if (got > 0) {
            remaining -= static_cast<std::uint32_t>(got);
            continue;
        }
        // 0 means the peer has closed the connection: nothing more will come.
        if (got == 0 || !transferred_nothing(got)) return false;
        Sleep(1);
    }
    return true;
}

bool send_exact(SOCKET socket, const char* buffer, std::uint32_t count) {
    std::uint32_t remaining = count;
    while (remaining != 0) {
        int sent = send(socket, buffer + (count - remaining), chunk(remaining), 0);
        if (sent > 0) {
            remaining -= static_cast<std::uint32_t>(sent);
            continue;
        }
        if (!transferred_nothing(sent)) return false;
        Sleep(1);
    }
    return true;
}
