// The C runtime's entry of a Windows program: the UTF-8 arguments become the
// wide argument vector, and the program's wWinMain runs.

#include <windows.h>

#include <string>
#include <vector>

#include "arguments.h"
#include "command_line.h"

int main(int argc, char** argv) {
    win32::detail::set_arguments(std::vector<std::string>(argv, argv + argc));
    // wWinMain gets the command line after the program's name.
    std::wstring arguments;
    for (int i = 1; i < __argc; ++i) {
        if (i > 1) arguments += L' ';
        arguments += win32::detail::quote_argument(__wargv[i]);
    }
    return wWinMain(GetModuleHandleW(nullptr), nullptr, arguments.data(), SW_SHOWDEFAULT);
}
