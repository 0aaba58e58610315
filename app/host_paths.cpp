// The executable's path and folder in the forms the host uses.

#include <shlobj.h>

#include "app/PathText.h"
#include "app/SimulatorWin.h"

std::string SimulatorWin::getExePath() {
    // Zeroed first, so that a failed call yields an empty path.
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return wide_to_utf8(path);
}

std::string SimulatorWin::toForwardSlashes(const std::string& path) {
    std::string copy = path;
    for (char& c : copy)
        if (c == '\\') c = '/';
    return copy;
}

std::string SimulatorWin::getHostDirectory() {
    const std::string path = toForwardSlashes(getExePath());
    const std::size_t slash = path.rfind('/');
    // Cuts before the last separator: "C:/tools/player.exe" gives "C:/tools".
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string SimulatorWin::resourceRoot(const std::string& projectFolder) {
    // getHostDirectory() has no trailing '/', so the separator comes with the "/Resources/"
    // literal.
    return projectFolder.empty() ? getHostDirectory() + "/Resources/" : toForwardSlashes(projectFolder);
}

std::string SimulatorWin::getModuleFolder() {
    wchar_t path[MAX_PATH] = {};
    if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0) return std::string();
    std::wstring folder(path);
    // Searches for a backslash, as this path has not been through toForwardSlashes().
    const std::size_t cut = folder.rfind(L'\\');
    if (cut != std::wstring::npos) folder.resize(cut);
    const std::string narrow = wide_to_utf8(folder);
    char absolute[MAX_PATH] = {};
    // _fullpath returns null when the result does not fit the buffer; that case, like an empty
    // folder, gives an empty string.
    return !narrow.empty() && _fullpath(absolute, narrow.c_str(), MAX_PATH) ? std::string(absolute) : std::string();
}

std::string SimulatorWin::getDocumentsFolder() {
    wchar_t path[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, path, CSIDL_PERSONAL, FALSE);
    return toForwardSlashes(wide_to_utf8(path)) + "/";
}
