// Listening sockets of Windows sockets over the system's BSD sockets.
#include <winsock2.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "errno_mapping.h"

namespace {

int socket_error() {
    SetLastError(win32::detail::wsa_error_from_errno(errno));
    return SOCKET_ERROR;
}

// A SOCKET that no descriptor can be.
bool invalid(SOCKET s) {
    if (s <= static_cast<SOCKET>(INT_MAX)) return false;
    SetLastError(WSAENOTSOCK);
    return true;
}

int descriptor(SOCKET s) { return static_cast<int>(s); }

int result_of(int posixResult) { return posixResult < 0 ? socket_error() : 0; }

}  // namespace

int setsockopt(SOCKET s, int level, int name, const char* value, int length) {
    if (invalid(s)) return SOCKET_ERROR;
    if (length < 0) {
        SetLastError(WSAEFAULT);
        return SOCKET_ERROR;
    }
    return result_of(::setsockopt(descriptor(s), level, name, static_cast<const void*>(value), static_cast<socklen_t>(length)));
}

int bind(SOCKET s, const struct sockaddr* address, int length) {
    if (invalid(s)) return SOCKET_ERROR;
    if (!address || length < 0) {
        SetLastError(WSAEFAULT);
        return SOCKET_ERROR;
    }
    return result_of(::bind(descriptor(s), address, static_cast<socklen_t>(length)));
}

int listen(SOCKET s, int backlog) {
    if (invalid(s)) return SOCKET_ERROR;
    return result_of(::listen(descriptor(s), backlog));
}

SOCKET accept(SOCKET s, struct sockaddr* address, int* length) {
    if (invalid(s)) return INVALID_SOCKET;
    socklen_t size = length ? static_cast<socklen_t>(*length) : 0;
    int connected;
    do {
        connected = ::accept(descriptor(s), address, length ? &size : nullptr);
    } while (connected < 0 && errno == EINTR);
    if (connected < 0) {
        socket_error();
        return INVALID_SOCKET;
    }
    if (length) *length = static_cast<int>(size);
    return static_cast<SOCKET>(connected);
}

int shutdown(SOCKET s, int how) {
    if (invalid(s)) return SOCKET_ERROR;
    return result_of(::shutdown(descriptor(s), how));
}

int closesocket(SOCKET s) {
    if (invalid(s)) return SOCKET_ERROR;
    return result_of(::close(descriptor(s)));
}
