/*
 * Translates the errno of a failed socket call into a Windows sockets code with a single switch
 * that keeps no state.
 */
#include "errno_mapping.h"

#include <winsock2.h>

#include <cerrno>

namespace win32::detail {

DWORD wsa_error_from_errno(int error) {
    switch (error) {
    case EINTR: return WSAEINTR;
    // A bad descriptor and a descriptor that is no socket give the same code.
    case EBADF: return WSAENOTSOCK;
    case EACCES: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EAGAIN: return WSAEWOULDBLOCK;
    case ENOTSOCK: return WSAENOTSOCK;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case ENETDOWN: return WSAENETDOWN;
    case ENETRESET: return WSAENETRESET;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET: return WSAECONNRESET;
    // A write to a closed connection is reported like a reset.
    case EPIPE: return WSAECONNRESET;
    case ENOBUFS: return WSAENOBUFS;
    case ENOTCONN: return WSAENOTCONN;
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    // Unlisted values, 0 included, end up here, so call this only after a failure.
    default: return WSAEINVAL;
    }
}

}  // namespace win32::detail
