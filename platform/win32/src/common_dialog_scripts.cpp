/*
 * Keeps one shared set of dialog scripts for the process: tests install the functions that answer
 * dialogs and read back records of what was shown. The records returned are copies, so they stay
 * valid after a clear.
 */
#include "common_dialog_state.h"
#include "window_state.h"

namespace win32::detail {

// Built on first use, so it is ready even for a caller that runs during static initialisation.
CommonDialogScripts& common_dialog_scripts() {
    static CommonDialogScripts scripts;
    return scripts;
}

// Assigning a fresh object drops the installed users and the records together.
void clear_common_dialog_scripts() { common_dialog_scripts() = CommonDialogScripts(); }

}  // namespace win32::detail

namespace win32::testing {

void answerMessageBoxes(MessageBoxUser user) { detail::common_dialog_scripts().messageBoxUser = std::move(user); }
std::vector<ShownMessageBox> shownMessageBoxes() { return detail::common_dialog_scripts().messageBoxes; }

void answerFileDialogs(FileDialogUser user) { detail::common_dialog_scripts().fileDialogUser = std::move(user); }
std::vector<ShownFileDialog> shownFileDialogs() { return detail::common_dialog_scripts().fileDialogs; }

void answerFolderBrowsers(FolderBrowserUser user) {
    detail::common_dialog_scripts().folderBrowserUser = std::move(user);
}
std::vector<ShownFolderBrowser> shownFolderBrowsers() { return detail::common_dialog_scripts().folderBrowsers; }

void clearCommonDialogScripts() { detail::clear_common_dialog_scripts(); }

}  // namespace win32::testing
