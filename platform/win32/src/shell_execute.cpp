// Opening a program through the shell: a child process as CreateProcessW
// starts one.

#include <windows.h>

#include <cwchar>
#include <string>

#include "command_line.h"

namespace {

// ShellExecuteW reports through a handle that is really a number: above 32 means success, anything
// else is an error code.
HINSTANCE shell_result(ULONG_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

// The shell's code for a failed start.
ULONG_PTR shell_error(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        // These two codes have the same values among the shell's results, so they pass unchanged.
        return error;
    case ERROR_ACCESS_DENIED:
        return SE_ERR_ACCESSDENIED;
    case ERROR_NOT_ENOUGH_MEMORY:
        return SE_ERR_OOM;
    case ERROR_BAD_EXE_FORMAT:
        return ERROR_BAD_FORMAT;
    default:
        return SE_ERR_NOASSOC;
    }
}

}  // namespace

extern "C" HINSTANCE WINAPI ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                          LPCWSTR directory, INT) {
    if (!file || !*file) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return shell_result(ERROR_FILE_NOT_FOUND);
    }
    // A null verb counts as "open". The comparison respects case, so "Open" is refused.
    if (verb && std::wcscmp(verb, L"open") != 0) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return shell_result(SE_ERR_NOASSOC);
    }
    // The file is quoted so that a path with spaces stays one argument. The parameters are added
    // as they stand, so that they split into separate arguments.
    std::wstring commandLine = win32::detail::quote_argument(file);
    if (parameters && *parameters) commandLine += L' ' + std::wstring(parameters);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessW takes a writable command line, hence data() on a local string. With
    // inheritance off, the child receives none of the caller's pipe ends.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, directory, &startup,
                        &process))
        return shell_result(shell_error(GetLastError()));
    // Closing the handles does not end the child. Once both are gone, ChildProcess sees to it that
    // the child is collected.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // 33 is the smallest value that means success.
    return shell_result(33);
}
