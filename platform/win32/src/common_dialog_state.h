#pragma once

#include <vector>

#include "win32/testing/common_dialog_testing.h"

namespace win32::detail {

// The test's users of message boxes, file dialogs and folder browsers, and
// what each was shown, in order.
struct CommonDialogScripts {
    testing::MessageBoxUser messageBoxUser;
    std::vector<testing::ShownMessageBox> messageBoxes;
    testing::FileDialogUser fileDialogUser;
    std::vector<testing::ShownFileDialog> fileDialogs;
    testing::FolderBrowserUser folderBrowserUser;
    std::vector<testing::ShownFolderBrowser> folderBrowsers;
};
CommonDialogScripts& common_dialog_scripts();

}  // namespace win32::detail
