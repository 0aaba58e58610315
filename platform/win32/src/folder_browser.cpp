// The folder browser, answered by the test's user. Its item lists hold the
// folder's path, zero-ended, in the shell's allocation.

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "common_dialog_state.h"
#include "window_state.h"

namespace {

// The browser's window: it takes the selection its callback asks for.
LRESULT CALLBACK browser_procedure(HWND browser, UINT message, WPARAM wParam, LPARAM lParam) {
    win32::detail::Window* w = win32::detail::find_window(browser);
    // Only a selection given as text, with a nonzero wParam, is taken; other messages, and a
    // selection given as an item list, get 0.
    if (!w || message != BFFM_SETSELECTIONW || !wParam || !lParam) return 0;
    w->selection = reinterpret_cast<LPCWSTR>(lParam);
    return 1;
}

PIDLIST_ABSOLUTE item_list_of(const std::wstring& path) {
    // The closing zero is counted, as SHGetPathFromIDListW reads up to it. A path of three
    // characters takes four elements.
    const std::size_t bytes = (path.size() + 1) * sizeof(wchar_t);
    void* list = CoTaskMemAlloc(bytes);
    // A failed allocation passes through as a null list, which the caller sees as no folder.
    // Otherwise the caller owns the list and frees it with CoTaskMemFree.
    if (list) std::memcpy(list, path.c_str(), bytes);
    return static_cast<PIDLIST_ABSOLUTE>(list);
}

}  // namespace

extern "C" PIDLIST_ABSOLUTE WINAPI SHBrowseForFolderW(LPBROWSEINFOW browse) {
    using namespace win32::detail;
    if (!browse || (browse->hwndOwner && !checked_window(browse->hwndOwner))) return nullptr;
    Window window;
    window.procedure = browser_procedure;
    window.instance = GetModuleHandleW(nullptr);
    const HWND browser = add_window(window);
    // The callback runs before the record is made, so a selection it sends to the browser window
    // shows up in the record.
    if (browse->lpfn) browse->lpfn(browser, BFFM_INITIALIZED, 0, browse->lParam);
    const Window* opened = find_window(browser);
    // The selection is read from the window, so the record must be complete before destroy_window.
    const win32::testing::ShownFolderBrowser shown{browse->hwndOwner, browse->lpszTitle ? browse->lpszTitle : L"",
                                                   browse->ulFlags, opened ? opened->selection : L""};
    destroy_window(browser);

    CommonDialogScripts& scripts = common_dialog_scripts();
    // The browser is recorded before the user answers, so a cancelled one is listed as well.
    scripts.folderBrowsers.push_back(shown);
    std::optional<std::wstring> folder;
    if (const win32::testing::FolderBrowserUser user = scripts.folderBrowserUser) folder = user(shown);
    if (!folder) return nullptr;
    if (browse->pszDisplayName) {
        // The display name is the last part of the path: C:\games\lua gives lua, and a path
        // without a slash is used whole.
        const std::size_t slash = folder->find_last_of(L"\\/");
        std::wstring name = slash == std::wstring::npos ? *folder : folder->substr(slash + 1);
        // The name is cut so that it and its zero fit the MAX_PATH elements the caller must
        // provide.
        name.resize(std::min<std::size_t>(name.size(), MAX_PATH - 1));
        name.copy(browse->pszDisplayName, name.size());
        browse->pszDisplayName[name.size()] = L'\0';
    }
    return item_list_of(*folder);
}

extern "C" BOOL WINAPI SHGetPathFromIDListW(PCIDLIST_ABSOLUTE list, LPWSTR path) {
    if (!list || !path) return FALSE;
    // The list is read as plain text, so it must be one that item_list_of made.
    const std::wstring folder(reinterpret_cast<const wchar_t*>(list));
    // The longest path that fits has MAX_PATH - 1 characters; a longer one gives an empty string
    // and FALSE, not a cut path.
    if (folder.size() >= MAX_PATH) {
        path[0] = L'\0';
        return FALSE;
    }
    folder.copy(path, folder.size());
    path[folder.size()] = L'\0';
    return TRUE;
}
