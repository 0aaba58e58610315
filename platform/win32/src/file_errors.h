#pragma once

#include <windows.h>

namespace win32::detail {

// The Win32 error code of a POSIX errno value from a file or process call.
DWORD file_error_from_errno(int error);

}  // namespace win32::detail
