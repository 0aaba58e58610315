/*
 * Sends and receives over the system's sockets and turns a failure into SOCKET_ERROR with a
 * Windows code. Arguments are checked before the call, so a bad one sets the last error without
 * reaching the system.
 */
#include <winsock2.h>

#include <sys/socket.h>

#include "socket_errors.h"

namespace {

using win32::detail::socket_error;

bool valid_arguments(SOCKET s, const void* buffer, int length) {
    if (win32::detail::not_a_socket(s)) return false;
    // A null buffer is allowed when the length is 0.
    if (length < 0 || (length > 0 && !buffer)) {
        SetLastError(WSAEFAULT);
        return false;
    }
    return true;
}

}  // namespace

int recv(SOCKET s, char* buffer, int length, int flags) {
    if (!valid_arguments(s, buffer, length)) return SOCKET_ERROR;
    ssize_t got = ::recv(static_cast<int>(s), static_cast<void*>(buffer), static_cast<std::size_t>(length), flags);
    // A result of 0 is not an error: on a stream it means that the peer has finished sending.
    return got < 0 ? socket_error() : static_cast<int>(got);
}

int send(SOCKET s, const char* buffer, int length, int flags) {
    if (!valid_arguments(s, buffer, length)) return SOCKET_ERROR;
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE, which
    // ends the process by default.
    ssize_t sent = ::send(static_cast<int>(s), static_cast<const void*>(buffer), static_cast<std::size_t>(length), flags | MSG_NOSIGNAL);
    return sent < 0 ? socket_error() : static_cast<int>(sent);
}

// Socket errors share the one last-error value, so any later call that sets it overwrites them.
extern "C" int WINAPI WSAGetLastError() { return static_cast<int>(GetLastError()); }
