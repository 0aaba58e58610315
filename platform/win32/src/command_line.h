#pragma once

#include <string>
#include <vector>

namespace win32::detail {

// A command line split as the C runtime splits it: the program's name is the
// first word, in quotes or up to the first blank, taken as it stands. Then
// arguments are separated by blanks and tabs; quotes group and are removed;
// 2n backslashes before a quote give n backslashes and the quote groups,
// 2n + 1 give n backslashes and a literal quote; "" inside quotes is a literal
// quote; other backslashes are literal.
std::vector<std::wstring> split_command_line(const std::wstring& line);

// The argument written so that split_command_line reads it back unchanged.
std::wstring quote_argument(const std::wstring& argument);

}  // namespace win32::detail
