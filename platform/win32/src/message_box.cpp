// Message boxes, answered by the test's user.

#include "common_dialog_state.h"
#include "window_state.h"

namespace {

// The first button of the box's set of buttons.
int first_button(UINT type) {
    switch (type & 0xF) {
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO:
        return IDYES;
    case MB_RETRYCANCEL:
        return IDRETRY;
    default:
        return IDOK;
    }
}

}  // namespace

extern "C" int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    if (owner && !win32::detail::checked_window(owner)) return 0;
    win32::detail::CommonDialogScripts& scripts = win32::detail::common_dialog_scripts();
    const win32::testing::ShownMessageBox box{owner, text ? text : L"", caption ? caption : L"Error", type};
    scripts.messageBoxes.push_back(box);
    // A user that answers a new user in while it acts must not end itself.
    if (const win32::testing::MessageBoxUser user = scripts.messageBoxUser) return user(box);
    return first_button(type);
}
