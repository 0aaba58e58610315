#pragma once

#include <windows.h>

namespace win32::detail {

// The Windows sockets error code for a POSIX errno value.
DWORD wsa_error_from_errno(int error);

}  // namespace win32::detail
