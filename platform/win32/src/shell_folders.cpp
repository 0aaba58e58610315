/*
 * Answers one special folder, CSIDL_PERSONAL, as Documents under the user's home, and fails for
 * all others. The home comes from the password database and not from the HOME variable. The path
 * is built and created in POSIX form, then converted to UTF-16 with backslashes for the caller.
 */
#include <shlobj.h>
#include <windows.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "unicode_codec.h"

namespace {

std::string home_folder() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::string();
    // pw_dir points into the local buffer, so the text must be copied into the returned string
    // before the buffer goes.
    return found->pw_dir;
}

}  // namespace

extern "C" BOOL WINAPI SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int folder, BOOL create) {
    if (!path || folder != CSIDL_PERSONAL) return FALSE;
    const std::string home = home_folder();
    if (home.empty()) return FALSE;
    const std::string documents = home + "/Documents";
    // The result is ignored: the folder usually exists already, and the path is returned even if
    // it could not be made.
    if (create) ::mkdir(documents.c_str(), 0777);
    bool invalid = false;
    std::wstring wide = win32::detail::utf8_to_utf16(reinterpret_cast<const unsigned char*>(documents.data()),
                                                     documents.size(), invalid);
    // The caller's buffer is taken to hold MAX_PATH units, 260 with the terminator, so the longest
    // path that fits has 259.
    if (wide.size() >= MAX_PATH) return FALSE;
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    std::copy(wide.begin(), wide.end(), path);
    path[wide.size()] = L'\0';
    return TRUE;
}
