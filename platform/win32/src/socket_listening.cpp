// Listening sockets of Windows sockets over the system's BSD sockets.
#include <winsock2.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "socket_errors.h"

namespace {

using win32::detail::socket_error;
using win32::detail::not_a_socket;

// The cast keeps the value only for sockets that not_a_socket has let through, so each function
// makes that check first.
int descriptor(SOCKET s) { return static_cast<int>(s); }

// Must be given the system call's result directly, because socket_error reads errno and a call in
// between could change it.
int result_of(int posixResult) { return posixResult < 0 ? socket_error() : 0; }

}  // namespace

int setsockopt(SOCKET s, int level, int name, const char* value, int length) {
    if (not_a_socket(s)) return SOCKET_ERROR;
    // A negative length would turn into a huge unsigned socklen_t in the cast below.
    if (length < 0) {
        SetLastError(WSAEFAULT);
        return SOCKET_ERROR;
    }
    return result_of(::setsockopt(descriptor(s), level, name, static_cast<const void*>(value), static_cast<socklen_t>(length)));
}

int bind(SOCKET s, const struct sockaddr* address, int length) {
    if (not_a_socket(s)) return SOCKET_ERROR;
    if (!address || length < 0) {
        SetLastError(WSAEFAULT);
        return SOCKET_ERROR;
    }
    return result_of(::bind(descriptor(s), address, static_cast<socklen_t>(length)));
}

int listen(SOCKET s, int backlog) {
    if (not_a_socket(s)) return SOCKET_ERROR;
    return result_of(::listen(descriptor(s), backlog));
}

SOCKET accept(SOCKET s, struct sockaddr* address, int* length) {
    if (not_a_socket(s)) return INVALID_SOCKET;
    // The size goes both ways: the room in the caller's buffer on the way in, the address's real
    // size on the way out.
    socklen_t size = length ? static_cast<socklen_t>(*length) : 0;
    int connected;
    do {
        // A signal that interrupts the wait is not passed on as an error; the call starts again.
        connected = ::accept(descriptor(s), address, length ? &size : nullptr);
    } while (connected < 0 && errno == EINTR);
    if (connected < 0) {
        // Called just to set the last error: accept reports failure as INVALID_SOCKET, not
        // SOCKET_ERROR.
        socket_error();
        return INVALID_SOCKET;
    }
    // The system may report more than the caller's room when it had to cut the address short.
    if (length) *length = static_cast<int>(size);
    return static_cast<SOCKET>(connected);
}

// The Windows values 0, 1 and 2 for receive, send and both equal the POSIX ones, so how needs no
// mapping.
int shutdown(SOCKET s, int how) {
    if (not_a_socket(s)) return SOCKET_ERROR;
    return result_of(::shutdown(descriptor(s), how));
}

int closesocket(SOCKET s) {
    if (not_a_socket(s)) return SOCKET_ERROR;
    return result_of(::close(descriptor(s)));
}
