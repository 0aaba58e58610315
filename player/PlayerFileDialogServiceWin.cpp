/*
 * Runs the Win32 open, save and folder dialogs and turns their answers into UTF-8 paths. Both open
 * calls share runOpenDialog, which builds the filter list, lends the dialog a zero-filled buffer
 * and splits the answer with buffer_strings; the save call uses the same helpers on a buffer
 * seeded with the given path. The folder browser instead works through a callback and an item list
 * that has to be freed. The raw pointers given to a dialog belong to locals that outlive the
 * blocking call.
 */
#include "player/PlayerFileDialogServiceWin.h"

#include <algorithm>
#include <cwchar>

#include "player/service_text.h"

namespace player {

namespace {

// The file buffers hold at least this many units: a path, or a folder and
// many names.
constexpr std::size_t kOneFileUnits = 260;
constexpr std::size_t kSeveralFilesUnits = 16640;

std::wstring current_directory() {
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) return std::wstring();
    std::wstring directory(needed, L'\0');
    const DWORD length = GetCurrentDirectoryW(needed, directory.data());
    // The first call counts the ending zero and the second does not: for C:\ab they give 6 and 5.
    // A length that is not smaller means the directory changed to a longer one in between, and the
    // result is then empty, as it is on failure.
    directory.resize(length < needed ? length : 0);
    return directory;
}

std::wstring folder_or_current(const std::string& directory) {
    return directory.empty() ? current_directory() : wide_from_utf8(directory);
}

// The zero-ended strings of a file buffer, up to the first empty one.
std::vector<std::wstring> buffer_strings(const std::wstring& buffer) {
    std::vector<std::wstring> strings;
    for (std::size_t start = 0; start < buffer.size() && buffer[start] != L'\0';) {
        // With no further zero, find gives npos and the end is clamped to the buffer's size, which
        // also ends the loop. For "a", zero, "b", zero, zero the starts are 0 and 2, and the zero
        // at 4 stops it.
        const std::size_t end = std::min(buffer.find(L'\0', start), buffer.size());
        strings.push_back(buffer.substr(start, end - start));
        start = end + 1;
    }
    return strings;
}

// The structure points into the title and the buffer, so both must stay alive and keep their size
// until the dialog has returned. The buffer is also where the dialog writes its answer.
OPENFILENAMEW dialog_of(HWND owner, const std::wstring& title, std::wstring& buffer, DWORD flags) {
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.Flags = flags;
    return dialog;
}

}  // namespace

std::wstring PlayerFileDialogServiceWin::buildFilterList(const std::string& filter) {
    // The length is given because construction from a plain literal would stop at the first zero.
    // The 22 units are 15 for the description, a zero, 3 for the pattern, two zeros and the
    // literal's own ending zero.
    if (filter.empty()) return std::wstring(L"All Files (*.*)\0*.*\0\0", 22);
    const std::wstring text = wide_from_utf8(filter);
    std::wstring list;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(L';', start), text.size());
        const std::wstring entry = text.substr(start, end - start);
        const std::size_t bar = entry.find(L'|');
        std::wstring description = entry;
        std::wstring patterns = entry;
        if (bar != std::wstring::npos) {
            description = entry.substr(0, bar);
            // A second '|' ends the patterns, and what follows it is dropped. Without one, npos
            // less the offset is still far more than the text left, so substr runs to the end.
            patterns = entry.substr(bar + 1, entry.find(L'|', bar + 1) - (bar + 1));
        }
        // The description was copied before this and keeps its commas. "Images|*.png,*.jpg"
        // becomes "Images (*.png;*.jpg)" and "*.png;*.jpg", while "*.png" alone becomes "*.png
        // (*.png)" and "*.png".
        std::replace(patterns.begin(), patterns.end(), L',', L';');
        list += description + L" (" + patterns + L")" + L'\0' + patterns + L'\0';
        start = end + 1;
    }
    return list + L'\0';
}

std::vector<std::string> PlayerFileDialogServiceWin::runOpenDialog(const std::string& title,
                                                                   const std::string& directory,
                                                                   const std::string& filter, bool several) {
    const std::wstring wideTitle = wide_from_utf8(title);
    const std::wstring folder = folder_or_current(directory);
    const std::wstring filters = buildFilterList(filter);
    std::wstring buffer(several ? kSeveralFilesUnits : kOneFileUnits, L'\0');
    DWORD flags = OFN_DONTADDTORECENT | OFN_ENABLESIZING | OFN_LONGNAMES | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                  OFN_HIDEREADONLY;
    // Multiple selection in the Explorer style separates the names with zeros, which
    // buffer_strings relies on; the old style would use spaces.
    if (several) flags |= OFN_EXPLORER | OFN_ALLOWMULTISELECT;
    OPENFILENAMEW dialog = dialog_of(_owner, wideTitle, buffer, flags);
    dialog.lpstrFilter = filters.c_str();
    dialog.lpstrInitialDir = folder.c_str();
    // A cancel and an error, such as a selection too long for the buffer, both end here with no
    // paths.
    if (!GetOpenFileNameW(&dialog)) return {};
    const std::vector<std::wstring> strings = buffer_strings(buffer);
    if (strings.empty()) return {};
    // A single choice comes back as one full path, even when several were allowed. More come as
    // the folder followed by bare names: "C:\pics", "a.png", "b.png" gives "C:\pics\a.png" and
    // "C:\pics\b.png".
    if (!several || strings.size() == 1) return {utf8_from_wide(strings.front())};
    std::wstring prefix = strings.front();
    if (prefix.empty() || prefix.back() != L'\\') prefix += L'\\';
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < strings.size(); ++i) paths.push_back(utf8_from_wide(prefix + strings[i]));
    return paths;
}

std::string PlayerFileDialogServiceWin::pickFile(const std::string& title, const std::string& directory,
                                                 const std::string& filter) {
    const std::vector<std::string> paths = runOpenDialog(title, directory, filter, false);
    return paths.empty() ? std::string() : paths.front();
}

std::vector<std::string> PlayerFileDialogServiceWin::pickFiles(const std::string& title,
                                                               const std::string& directory,
                                                               const std::string& filter) {
    return runOpenDialog(title, directory, filter, true);
}

std::string PlayerFileDialogServiceWin::pickSaveFile(const std::string& title, const std::string& path) {
    const std::wstring wideTitle = wide_from_utf8(title);
    const std::wstring initial = wide_from_utf8(path);
    // A given path longer than the usual buffer is kept whole.
    std::wstring buffer(std::max(kOneFileUnits, initial.size() + 1), L'\0');
    // The copy writes no ending zero; the zero-filled buffer, at least one unit longer than the
    // path, supplies it.
    initial.copy(buffer.data(), initial.size());
    const std::wstring filters = buildFilterList(std::string());
    OPENFILENAMEW dialog = dialog_of(
        _owner, wideTitle, buffer,
        OFN_DONTADDTORECENT | OFN_ENABLESIZING | OFN_LONGNAMES | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
    dialog.lpstrFilter = filters.c_str();
    if (!GetSaveFileNameW(&dialog)) return std::string();
    const std::vector<std::wstring> strings = buffer_strings(buffer);
    return strings.empty() ? std::string() : utf8_from_wide(strings.front());
}

int CALLBACK PlayerFileDialogServiceWin::browse_folder_callback(HWND browser, UINT message, LPARAM,
                                                                LPARAM data) {
    // TRUE tells the browser that data is a path string and not an item list. It is the folder
    // text that pickDirectory put into lParam.
    if (message == BFFM_INITIALIZED) SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

std::string PlayerFileDialogServiceWin::pickDirectory(const std::string& title, const std::string& directory) {
    const std::wstring wideTitle = wide_from_utf8(title);
    const std::wstring folder = folder_or_current(directory);
    BROWSEINFOW browse{};
    browse.hwndOwner = _owner;
    browse.lpszTitle = wideTitle.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
    browse.lpfn = browse_folder_callback;
    browse.lParam = reinterpret_cast<LPARAM>(folder.c_str());
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
    if (!chosen) return std::string();
    wchar_t path[MAX_PATH];
    const bool found = SHGetPathFromIDListW(chosen, path) != FALSE;
    // The shell allocates the item list and the caller frees it. Freeing it before the result is
    // looked at covers both outcomes.
    CoTaskMemFree(chosen);
    return found ? utf8_from_wide(path, std::wcslen(path)) : std::string();
}

}  // namespace player
