#pragma once

#include <string>

namespace win32::detail {

// The program CreateProcessW runs in place of the named one; empty for none.
std::string& redirected_child_program();

}  // namespace win32::detail
