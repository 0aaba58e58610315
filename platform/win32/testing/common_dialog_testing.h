#pragma once

// Lets tests play the user of message boxes, the open and save dialogs and
// the folder browser, and read back what each was given. None of them opens
// a window.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace win32::testing {

struct ShownMessageBox {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT style;
};
// Answers the id of the button pressed (any code a box could report).
// Without a user the box's first button is pressed.
using MessageBoxUser = std::function<int(const ShownMessageBox&)>;
void answerMessageBoxes(MessageBoxUser user);
std::vector<ShownMessageBox> shownMessageBoxes();

struct ShownFileDialog {
    bool save;
    HWND owner;
    std::wstring filter;  // through its closing double zero, zeros kept
    std::wstring title;
    std::wstring initialFolder;
    std::wstring initialFile;  // the file buffer's text before the choice
    DWORD flags;
    DWORD bufferSize;  // nMaxFile
};
// The choice: the strings the dialog writes into the file buffer (one path,
// or for a multiple selection the folder and then the names), or nothing for
// a cancel. Without a user every dialog is cancelled.
using FileDialogUser = std::function<std::optional<std::vector<std::wstring>>(const ShownFileDialog&)>;
void answerFileDialogs(FileDialogUser user);
std::vector<ShownFileDialog> shownFileDialogs();

struct ShownFolderBrowser {
    HWND owner;
    std::wstring title;
    UINT flags;
    std::wstring selection;  // what BFFM_SETSELECTIONW selected
};
// The chosen folder, or nothing for a cancel; asked once the callback has
// seen BFFM_INITIALIZED. Without a user every browser is cancelled.
using FolderBrowserUser = std::function<std::optional<std::wstring>(const ShownFolderBrowser&)>;
void answerFolderBrowsers(FolderBrowserUser user);
std::vector<ShownFolderBrowser> shownFolderBrowsers();

// No users and nothing shown.
void clearCommonDialogScripts();

}  // namespace win32::testing
