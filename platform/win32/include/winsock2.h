#pragma once

// Windows sockets over the system's BSD sockets: a SOCKET is the descriptor.
// Sends never raise SIGPIPE; a send on a closed connection fails with an error code.

#include <type_traits>

#include "windef.h"
#include "winbase.h"

typedef UINT_PTR SOCKET;

#define INVALID_SOCKET (~static_cast<SOCKET>(0))
#define SOCKET_ERROR (-1)

#define WSAEINTR 10004L
#define WSAEBADF 10009L
#define WSAEACCES 10013L
#define WSAEFAULT 10014L
#define WSAEINVAL 10022L
#define WSAEWOULDBLOCK 10035L
#define WSAENOTSOCK 10038L
#define WSAEMSGSIZE 10040L
#define WSAEOPNOTSUPP 10045L
#define WSAENETDOWN 10050L
#define WSAENETRESET 10052L
#define WSAECONNABORTED 10053L
#define WSAECONNRESET 10054L
#define WSAENOBUFS 10055L
#define WSAENOTCONN 10057L
#define WSAESHUTDOWN 10058L
#define WSAETIMEDOUT 10060L
#define WSAVERNOTSUPPORTED 10092L
#define WSANOTINITIALISED 10093L
#define WSAHOST_NOT_FOUND 11001L

#ifndef MAKEWORD
#define MAKEWORD(low, high) (static_cast<WORD>((static_cast<BYTE>(low)) | (static_cast<WORD>(static_cast<BYTE>(high)) << 8)))
#endif

#define WSADESCRIPTION_LEN 256
#define WSASYS_STATUS_LEN 128

typedef struct WSAData {
    WORD wVersion;
    WORD wHighVersion;
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char* lpVendorInfo;
    char szDescription[WSADESCRIPTION_LEN + 1];
    char szSystemStatus[WSASYS_STATUS_LEN + 1];
} WSADATA, *LPWSADATA;

// Every WSAStartup that succeeds is matched by one WSACleanup. Versions 1.1 to
// 2.2 are offered; 2.2 is the highest.
extern "C" int WINAPI WSAStartup(WORD versionRequested, LPWSADATA data);
// 0, or SOCKET_ERROR with WSANOTINITIALISED when no start-up is left.
extern "C" int WINAPI WSACleanup();

// The number of bytes received (0 when the peer has closed the connection) or
// SOCKET_ERROR with the reason in WSAGetLastError.
int recv(SOCKET s, char* buffer, int length, int flags);
// The number of bytes sent, or SOCKET_ERROR with the reason in WSAGetLastError.
int send(SOCKET s, const char* buffer, int length, int flags);

// A length of another integer type (sizeof, an unsigned count) is taken as the
// int it converts to, as with the Windows declarations; these keep such calls
// unambiguous where the system's own socket declarations are visible too.
template <typename Length, typename = std::enable_if_t<std::is_integral_v<Length> && !std::is_same_v<Length, int>>>
int recv(SOCKET s, char* buffer, Length length, int flags) {
    return recv(s, buffer, static_cast<int>(length), flags);
}
template <typename Length, typename = std::enable_if_t<std::is_integral_v<Length> && !std::is_same_v<Length, int>>>
int send(SOCKET s, const char* buffer, Length length, int flags) {
    return send(s, buffer, static_cast<int>(length), flags);
}

extern "C" int WINAPI WSAGetLastError();

// Listening. socket() and inet_pton() are the system's own, whose descriptor
// (or -1) converts to the SOCKET (or INVALID_SOCKET) they stand for; the calls
// below take a SOCKET and report failures through WSAGetLastError.
struct sockaddr;

#define SD_RECEIVE 0
#define SD_SEND 1
#define SD_BOTH 2

int setsockopt(SOCKET s, int level, int name, const char* value, int length);
int bind(SOCKET s, const struct sockaddr* address, int length);
int listen(SOCKET s, int backlog);
// The connected socket, or INVALID_SOCKET; a socket that another thread shuts
// down (shutdown) wakes a blocked accept, which then fails.
SOCKET accept(SOCKET s, struct sockaddr* address, int* length);
// Wakes calls blocked on the socket in other threads; they fail or see the end.
int shutdown(SOCKET s, int how);
int closesocket(SOCKET s);
