#pragma once

// Lets tests set the process's argument vector and run a program of their
// own in place of the one a command line names.

#include <string>
#include <vector>

namespace win32::testing {

// __argc and __wargv as the C runtime's main would set them from these
// UTF-8 arguments (the program first).
void setArguments(const std::vector<std::string>& arguments);

// CreateProcessW starts `program` (a POSIX path) with the argument vector
// the command line gives; empty: the named program again.
void redirectChildProcesses(const std::string& program);

}  // namespace win32::testing
