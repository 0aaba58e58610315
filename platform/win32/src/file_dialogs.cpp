// The open and save dialogs, answered by the test's user.

#include <commdlg.h>

#include <optional>
#include <string>
#include <vector>

#include "common_dialog_state.h"
#include "window_state.h"

namespace {

// Both dialogs share this code, and CommDlgExtendedError reads it until the next dialog call
// replaces it.
DWORD& extended_error() {
    static DWORD error = 0;
    return error;
}

// An error of 0 with FALSE means that the user cancelled, not that the dialog failed.
BOOL fail(DWORD error) {
    extended_error() = error;
    return FALSE;
}

// A list of zero-ended strings through its closing double zero.
std::wstring filter_list(LPCWSTR filter) {
    std::wstring list;
    if (!filter) return list;
    for (std::size_t i = 0;; ++i) {
        list += filter[i];
        // Both closing zeros are kept: "A", zero, "*.a", zero, zero gives a list of seven
        // characters. The filter must end in two zeros, as nothing else stops the loop.
        if (filter[i] == L'\0' && i > 0 && filter[i - 1] == L'\0') return list;
    }
}

std::wstring text_before_zero(const wchar_t* buffer, std::size_t size) {
    std::wstring text;
    // The size is checked first, so a buffer without a zero is read only to its end.
    for (std::size_t i = 0; i < size && buffer[i] != L'\0'; ++i) text += buffer[i];
    return text;
}

// Where the file's name begins in a path and where its extension begins (0: none).
void set_offsets(OPENFILENAMEW& dialog, const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::size_t name = slash == std::wstring::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind(L'.');
    dialog.nFileOffset = static_cast<WORD>(name);
    // A dot in a folder name is not an extension. In C:\a.b\game the name starts at 7 and the dot
    // is at 4, so the extension is 0; in C:\a\x.lua they are 5 and 7.
    dialog.nFileExtension = static_cast<WORD>(dot != std::wstring::npos && dot >= name ? dot + 1 : 0);
}

BOOL run_file_dialog(LPOPENFILENAMEW dialog, bool save) {
    using namespace win32::detail;
    // The size is checked before the other fields are read.
    if (!dialog || dialog->lStructSize != sizeof(OPENFILENAMEW)) return fail(CDERR_STRUCTSIZE);
    if (!dialog->lpstrFile || dialog->nMaxFile == 0 || (dialog->hwndOwner && !find_window(dialog->hwndOwner)))
        return fail(CDERR_DIALOGFAILURE);
    CommonDialogScripts& scripts = common_dialog_scripts();
    // The request is recorded before lpstrFile is overwritten, so it holds the name the caller
    // proposed.
    const win32::testing::ShownFileDialog shown{save,
                                                dialog->hwndOwner,
                                                filter_list(dialog->lpstrFilter),
                                                dialog->lpstrTitle ? dialog->lpstrTitle : L"",
                                                dialog->lpstrInitialDir ? dialog->lpstrInitialDir : L"",
                                                text_before_zero(dialog->lpstrFile, dialog->nMaxFile),
                                                dialog->Flags,
                                                dialog->nMaxFile};
    // Recording comes before the user's answer, so cancelled dialogs are listed too.
    scripts.fileDialogs.push_back(shown);
    std::optional<std::vector<std::wstring>> choice;
    if (const win32::testing::FileDialogUser user = scripts.fileDialogUser) choice = user(shown);
    // No user, no choice and an empty choice all count as cancelling.
    if (!choice || choice->empty()) return fail(0);

    // Several names come as the folder and the names, each zero-ended, with
    // one more zero after them; one file as its path.
    const bool several = !save && (dialog->Flags & OFN_ALLOWMULTISELECT) && (dialog->Flags & OFN_EXPLORER);
    std::wstring written;
    if (several) {
        // The folder C:\d with a and b takes 5 + 2 + 2 elements, and the last zero makes 10.
        for (const std::wstring& part : *choice) written += part + L'\0';
    } else {
        written = choice->front() + L'\0';
    }
    if (several) written += L'\0';
    // The size already includes the closing zeros, so an exact fit is accepted.
    if (written.size() > dialog->nMaxFile) {
        // The caller learns the needed size from the first element, capped to 16 bits; nothing
        // else is written to the buffer.
        dialog->lpstrFile[0] = static_cast<wchar_t>(written.size() > 0xFFFF ? 0xFFFF : written.size());
        return fail(FNERR_BUFFERTOOSMALL);
    }
    written.copy(dialog->lpstrFile, written.size());
    if (several && choice->size() > 1) {
        // The first name starts just after the folder and its zero, at 5 for C:\d.
        dialog->nFileOffset = static_cast<WORD>(choice->front().size() + 1);
        dialog->nFileExtension = 0;
    } else {
        // A single file is a full path even when several were allowed, so its offsets come from
        // the path itself.
        set_offsets(*dialog, choice->front());
    }
    // Success clears the code that an earlier failure left.
    extended_error() = 0;
    return TRUE;
}

}  // namespace

extern "C" BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW dialog) { return run_file_dialog(dialog, false); }

extern "C" BOOL WINAPI GetSaveFileNameW(LPOPENFILENAMEW dialog) { return run_file_dialog(dialog, true); }

extern "C" DWORD WINAPI CommDlgExtendedError() { return extended_error(); }
