#pragma once

namespace win32::detail {

// Whether a WSAStartup is in force.
bool sockets_started();

}  // namespace win32::detail
