/*
 * Passes a test's settings on: the arguments go to set_arguments, and the program is stored for
 * CreateProcessW to start instead of the one named, until an empty string is stored.
 */
#include "win32/testing/process_testing.h"

#include "arguments.h"
#include "process_launch.h"

namespace win32::testing {

void setArguments(const std::vector<std::string>& arguments) { detail::set_arguments(arguments); }

void redirectChildProcesses(const std::string& program) { detail::redirected_child_program() = program; }

}  // namespace win32::testing
