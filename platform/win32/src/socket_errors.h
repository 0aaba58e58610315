#pragma once

#include <winsock2.h>

#include <cerrno>
#include <climits>

#include "errno_mapping.h"

namespace win32::detail {

// SOCKET_ERROR, with errno's Windows sockets code as the last error.
inline int socket_error() {
    SetLastError(wsa_error_from_errno(errno));
    return SOCKET_ERROR;
}

// True (WSAENOTSOCK set) for a SOCKET that no descriptor can be.
inline bool not_a_socket(SOCKET s) {
    if (s <= static_cast<SOCKET>(INT_MAX)) return false;
    SetLastError(WSAENOTSOCK);
    return true;
}

}  // namespace win32::detail
