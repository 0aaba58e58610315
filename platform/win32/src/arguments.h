#pragma once

#include <string>
#include <vector>

namespace win32::detail {

// Sets __argc and __wargv from UTF-8 arguments, the program first.
void set_arguments(const std::vector<std::string>& arguments);

}  // namespace win32::detail
