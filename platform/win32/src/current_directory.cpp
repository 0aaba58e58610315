/*
 * Converts between backslash paths and the system's slash paths for the process's current
 * directory, and makes paths absolute. The directory itself is kept by the system, so a change
 * made here affects relative paths throughout the process.
 */
#include <windows.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "file_errors.h"
#include "unicode_codec.h"

extern "C" BOOL WINAPI SetCurrentDirectoryA(LPCSTR path) {
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string posix(path);
    std::replace(posix.begin(), posix.end(), '\\', '/');
    if (::chdir(posix.c_str()) != 0) {
        SetLastError(win32::detail::file_error_from_errno(errno));
        return FALSE;
    }
    return TRUE;
}

extern "C" DWORD WINAPI GetCurrentDirectoryW(DWORD size, LPWSTR buffer) {
    std::vector<char> current(PATH_MAX);
    // The buffer doubles as long as getcwd finds it too small; any other failure ends the call
    // with 0.
    while (!::getcwd(current.data(), current.size())) {
        if (errno != ERANGE) {
            SetLastError(win32::detail::file_error_from_errno(errno));
            return 0;
        }
        current.resize(current.size() * 2);
    }
    bool invalid = false;
    std::wstring wide = win32::detail::utf8_to_utf16(reinterpret_cast<const unsigned char*>(current.data()),
                                                     std::strlen(current.data()), invalid);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    // The two results count differently: \home\me has 8 characters, so a size of 9 succeeds and
    // returns 8, while a size of 8 returns 9, the room needed with the terminator.
    if (!buffer || wide.size() >= size) return static_cast<DWORD>(wide.size() + 1);
    std::copy(wide.begin(), wide.end(), buffer);
    buffer[wide.size()] = L'\0';
    return static_cast<DWORD>(wide.size());
}

extern "C" char* _fullpath(char* absolute, const char* relative, std::size_t size) {
    // A null or empty path stands for the current directory.
    std::string path = relative && *relative ? relative : ".";
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path[0] != '/') {
        char current[PATH_MAX];
        if (!::getcwd(current, sizeof(current))) return nullptr;
        path = std::string(current) + "/" + path;
    }
    std::vector<std::string> parts;
    // Resolves the path as text, without asking the file system, so it need not exist and links
    // are not followed. /a/../b//c becomes \b\c, and ".." at the root stays at the root.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& part : parts) result += "\\" + part;
    if (result.empty()) result = "\\";
    // With no buffer given, size is ignored and the result is allocated with malloc, for the
    // caller to free.
    if (!absolute) {
        absolute = static_cast<char*>(std::malloc(result.size() + 1));
        if (!absolute) return nullptr;
    } else if (result.size() + 1 > size) {
        errno = ERANGE;
        return nullptr;
    }
    std::memcpy(absolute, result.c_str(), result.size() + 1);
    return absolute;
}
