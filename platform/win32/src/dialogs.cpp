// Modal dialogs from the executable's resources, answered by the test's user.

#include <vector>

#include "win32/testing/window_testing.h"
#include "window_state.h"

namespace {

using win32::testing::DialogResource;

// This is compared with the low four bits of a button's style: 0x50010001 & 0xF is 1, so the OK
// button of dialog 203 counts as the default.
const DWORD kDefaultPushButton = 0x1;

// The one user is made on first use and returned by reference, so answerDialogs and
// clear_dialog_scripts replace it in place.
win32::testing::DialogUser& dialog_user() {
    static win32::testing::DialogUser user;
    return user;
}

std::vector<win32::testing::ShownDialog>& shown() {
    static std::vector<win32::testing::ShownDialog> dialogs;
    return dialogs;
}

// A dialog's window procedure: its dialog procedure first; what that leaves
// unhandled gets the default handling (a close request is Cancel).
LRESULT CALLBACK dialog_window_procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    win32::detail::Window* w = win32::detail::find_window(dialog);
    // A window without a dialog procedure is not a dialog, so its messages get 0.
    if (!w || !w->dialogProcedure) return 0;
    const INT_PTR handled = w->dialogProcedure(dialog, message, wParam, lParam);
    // Cancel goes back through the dialog procedure as a command, so that procedure decides
    // whether to call EndDialog; nothing is ended here.
    if (!handled && message == WM_CLOSE) SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    return handled;
}

INT_PTR fail(DWORD error) {
    SetLastError(error);
    return -1;
}

// The user's part: the test's user, else a press of the default button.
void let_user_answer(HWND dialog, const DialogResource& resource) {
    // A user that answers a new user in while it acts must not end itself.
    if (const win32::testing::DialogUser user = dialog_user()) {
        user(dialog, resource.id);
        return;
    }
    // The first default button in resource order is pressed. Without one the dialog stays open,
    // and DialogBoxParamW then returns -1.
    for (const auto& control : resource.controls)
        if (control.className == L"BUTTON" && (control.style & 0xF) == kDefaultPushButton) {
            win32::testing::pressDialogButton(dialog, control.id);
            return;
        }
}

}  // namespace

namespace win32::detail {

void clear_dialog_scripts() {
    dialog_user() = nullptr;
    shown().clear();
}

}  // namespace win32::detail

extern "C" INT_PTR WINAPI DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                                          DLGPROC procedure, LPARAM initParam) {
    using namespace win32::detail;
    // The checks come before add_window, so a refused call creates no window and adds nothing to
    // the shown dialogs.
    if (!procedure) return fail(ERROR_INVALID_PARAMETER);
    if (instance && instance != GetModuleHandleW(nullptr)) return fail(ERROR_MOD_NOT_FOUND);
    // Templates are found by integer id only; a name given as a string is refused.
    if (!IS_INTRESOURCE(templateName)) return fail(ERROR_RESOURCE_NAME_NOT_FOUND);
    const int id = static_cast<int>(reinterpret_cast<ULONG_PTR>(templateName));
    const DialogResource* resource = win32::testing::findDialogResource(id);
    if (!resource) return fail(ERROR_RESOURCE_NAME_NOT_FOUND);
    if (owner && !find_window(owner)) return fail(ERROR_INVALID_WINDOW_HANDLE);

    Window window;
    window.procedure = dialog_window_procedure;
    window.dialogProcedure = procedure;
    window.instance = GetModuleHandleW(nullptr);
    const HWND dialog = add_window(window);
    SendMessageW(dialog, WM_INITDIALOG, 0, initParam);
    // The dialog procedure may already have called EndDialog during WM_INITDIALOG, and then the
    // user is not asked.
    if (const Window* opened = find_window(dialog); opened && !opened->dialogEnded) let_user_answer(dialog, *resource);

    // The window is looked up again because the procedure and the user have run since the last
    // lookup.
    const Window* done = find_window(dialog);
    const bool ended = done && done->dialogEnded;
    // The result is taken while the window still exists, before destroy_window below.
    const INT_PTR result = ended ? done->dialogResult : -1;
    shown().push_back({id, owner, resource->caption, result});
    destroy_window(dialog);
    // The error is set last, so that destroying the window cannot replace it.
    if (!ended) SetLastError(ERROR_TIMEOUT);
    return result;
}

extern "C" BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
    win32::detail::Window* w = win32::detail::find_window(dialog);
    if (!w || !w->dialogProcedure) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Ending only marks the window and stores the result; DialogBoxParamW destroys it once the
    // user's part returns. A second call before that overwrites the result.
    w->dialogEnded = true;
    w->dialogResult = result;
    return TRUE;
}

namespace win32::testing {

void answerDialogs(DialogUser user) { dialog_user() = std::move(user); }

void pressDialogButton(HWND dialog, int id) {
    // The message is sent, not posted, so the dialog procedure has handled the press when this
    // returns. No control handle is passed in lParam.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

std::vector<ShownDialog> shownDialogs() { return shown(); }

}  // namespace win32::testing
