// The procedure the host puts in front of the GL window's own, the debug log
// and the About dialog.

#include <cstring>

#include <shellapi.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "app/AppEvent.h"
#include "app/PathText.h"
#include "app/SimulatorWin.h"
#include "app/host_window_state.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "player/PlayerMenuServiceWin.h"
#include "player/PlayerProtocol.h"

namespace {

constexpr WORD aboutCommand = 32778;
constexpr int aboutDialogResource = 203;
constexpr ULONG_PTR debugLogText = 1;

// The events live on their senders' stacks, so a listener must not keep a pointer to one after it
// returns.
void dispatch(AppEvent& event) { engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event); }

// {"data":<menu id>,"name":"menuClicked"}, compact, the id escaped as JSON text.
std::string menu_click_payload(const std::string& menuId) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    writer.StartObject();
    writer.Key("data");
    writer.String(menuId.c_str(), static_cast<rapidjson::SizeType>(menuId.size()));
    writer.Key("name");
    writer.String("menuClicked");
    writer.EndObject();
    return text.GetString();
}

// Turns a numeric Windows command into the event that onMenuEvent() reads: the item's text id in
// the payload and the item itself as user data. Commands that belong to no menu item send nothing.
void on_menu_command(WORD commandId) {
    player::PlayerProtocol* services = player::PlayerProtocol::getInstance();
    auto* menus = services ? static_cast<player::PlayerMenuServiceWin*>(services->getMenuBarService()) : nullptr;
    if (player::PlayerMenuItem* item = menus ? menus->findItemByCommandId(commandId) : nullptr) {
        AppEvent event("APP.EVENT", 1);
        event.setPayload(menu_click_payload(item->getMenuId()));
        event.setUserData(item);
        dispatch(event);
    }
    // Tested apart from the item search, so this command opens the dialog even when no item has
    // its id.
    if (commandId == aboutCommand) show_about_dialog();
}

void on_copy_data(SimulatorWin* host, const COPYDATASTRUCT* data) {
    if (!data || data->dwData != debugLogText) return;
    const char* bytes = static_cast<const char*>(data->lpData);
    if (!bytes) return;
    // The sender's text may lack a closing zero, so the scan stops at cbData. Five bytes holding
    // "abc", a zero and one more character are logged as "abc".
    host->appendDebugLog(std::string(bytes, strnlen(bytes, data->cbData)));
}

void on_drop_files(HDROP drop) {
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 0) return;
    // Asked without a buffer, DragQueryFileW returns the length without the closing zero. Hence
    // one extra unit for the copy, which the resize removes again. Of several dropped files the
    // first is used.
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    DragQueryFileW(drop, 0, path.data(), length + 1);
    path.resize(length);
    const std::string utf8 = wide_to_utf8(path);
    DragFinish(drop);
    AppEvent event("APP.EVENT.DROP", 2);
    event.setPayload(utf8);
    dispatch(event);
}

}  // namespace

LRESULT CALLBACK host_window_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SimulatorWin* host = host_instance;
    // Without a host there may be no previous procedure either, since resetInstance() clears both.
    if (!host) return 0;
    switch (message) {
    case WM_COMMAND:
    case WM_SYSCOMMAND:
        // Only menu commands: accelerators and control notifications carry a high word.
        if (HIWORD(wParam) == 0) on_menu_command(LOWORD(wParam));
        break;
    case WM_COPYDATA:
        on_copy_data(host, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        break;
    case WM_DESTROY:
        // Undoes the registration made in hostStart() while the window handle is still valid.
        DragAcceptFiles(window, FALSE);
        break;
    case WM_DROPFILES:
        on_drop_files(reinterpret_cast<HDROP>(wParam));
        break;
    default:
        break;
    }
    // CallWindowProcW is used because the value SetWindowLongW returned may be a handle that
    // cannot be called as a function.
    return CallWindowProcW(previous_window_procedure, window, message, wParam, lParam);
}

void SimulatorWin::appendDebugLog(const std::string& text) {
    if (!_debugLog) return;
    std::fputs(text.c_str(), _debugLog);
    std::fputc('\n', _debugLog);
    std::fflush(_debugLog);
}

void show_about_dialog() {
    HWND owner = native_window_of(engine::Director::getInstance()->getOpenGLView());
    // Does not return until about_dialog_procedure calls EndDialog.
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(aboutDialogResource), owner, about_dialog_procedure,
                    0);
}

INT_PTR CALLBACK about_dialog_procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        // TRUE lets Windows give the focus to the dialog's first control.
        return TRUE;
    case WM_COMMAND:
        // Escape and the close box arrive as IDCANCEL, so they end the dialog as the OK button
        // does.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
