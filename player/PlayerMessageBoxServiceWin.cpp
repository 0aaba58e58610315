/*
 * Shows a modal Win32 message box, translating the service's button number into a style and the
 * pressed button into the service's result.
 */
#include "player/PlayerMessageBoxServiceWin.h"

#include "player/service_text.h"

namespace player {

namespace {

UINT style_of(int buttons) {
    switch (buttons) {
    case 1:
        return MB_OKCANCEL | MB_ICONQUESTION;
    case 2:
        return MB_YESNO | MB_ICONQUESTION;
    case 3:
        return MB_YESNOCANCEL | MB_ICONQUESTION;
    default:
        return MB_OK | MB_ICONINFORMATION;
    }
}

int result_of(int pressed) {
    switch (pressed) {
    // Where there is a Cancel button, Escape and the close box arrive as this value too.
    case IDCANCEL:
        return 1;
    case IDYES:
        return 2;
    case IDNO:
        return 3;
    // OK ends here, and so does the 0 that MessageBoxW returns on failure.
    default:
        return 0;
    }
}

}  // namespace

int PlayerMessageBoxServiceWin::showMessage(const std::string& title, const std::string& message, int buttons) {
    const std::wstring caption = wide_from_utf8(title);
    const std::wstring text = wide_from_utf8(message);
    return result_of(MessageBoxW(_owner, text.c_str(), caption.c_str(), style_of(buttons)));
}

}  // namespace player
