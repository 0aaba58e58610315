#pragma once

#include <cstdint>

#include <winsock2.h>

// Receive or send exactly count bytes on a blocking or non-blocking socket,
// retrying after 1 ms whenever a call moves nothing. False when the peer
// closes the connection or the socket fails before all bytes have moved.
bool recv_exact(SOCKET socket, char* buffer, std::uint32_t count);
bool send_exact(SOCKET socket, const char* buffer, std::uint32_t count);
