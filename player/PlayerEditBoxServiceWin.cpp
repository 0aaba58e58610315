/*
 * Keeps two native edit controls as children of one window and places, shows and focuses the one
 * asked for. Both controls live as long as the service and share a single font handle, which the
 * service creates and must delete itself. A font change passes through releaseFont first, so at
 * most one font is owned at a time.
 */
#include "player/PlayerEditBoxServiceWin.h"

#include "player/service_text.h"

namespace player {

namespace {

HWND create_editor(HWND parent, DWORD style) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    return CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", style, 0, 0, 0, 0, parent, nullptr, instance, nullptr);
}

// Cut toward zero, as the window's pixels are whole.
void show_editor(HWND editor, const engine::Rect& rect) {
    MoveWindow(editor, static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y),
               static_cast<int>(rect.size.width), static_cast<int>(rect.size.height), TRUE);
    ShowWindow(editor, SW_SHOW);
    SetFocus(editor);
}

}  // namespace

PlayerEditBoxServiceWin::PlayerEditBoxServiceWin(HWND parent)
    : _parent(parent),
      _singleLine(create_editor(parent, WS_CHILD | ES_AUTOHSCROLL)),
      _multiLine(create_editor(parent, WS_CHILD | WS_VSCROLL | ES_WANTRETURN | ES_AUTOVSCROLL | ES_MULTILINE)) {}

PlayerEditBoxServiceWin::~PlayerEditBoxServiceWin() {
    releaseFont();
    DestroyWindow(_singleLine);
    DestroyWindow(_multiLine);
}

void PlayerEditBoxServiceWin::showSingleLineEditor(const engine::Rect& rect) { show_editor(_singleLine, rect); }

void PlayerEditBoxServiceWin::showMultiLineEditor(const engine::Rect& rect) { show_editor(_multiLine, rect); }

void PlayerEditBoxServiceWin::releaseFont() {
    if (!_font) return;
    // A control does not own the font set on it. Both go back to the system font, which a null
    // handle selects, before the object is deleted; otherwise they would draw with a dead handle.
    SendMessageW(_singleLine, WM_SETFONT, 0, FALSE);
    SendMessageW(_multiLine, WM_SETFONT, 0, FALSE);
    DeleteObject(_font);
    _font = nullptr;
}

void PlayerEditBoxServiceWin::applyEditorFont(const std::string& faceName, int size) {
    releaseFont();
    HDC dc = GetDC(_parent);
    const int dotsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(_parent, dc);
    const std::wstring face = wide_from_utf8(faceName);
    // The negative height asks for character height instead of cell height. Points become pixels
    // at 72 to the inch: size 12 at 96 dots per inch gives -16.
    _font = CreateFontW(-MulDiv(size, dotsPerInch, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                        face.c_str());
    if (!_font) return;
    SendMessageW(_singleLine, WM_SETFONT, reinterpret_cast<WPARAM>(_font), FALSE);
    SendMessageW(_multiLine, WM_SETFONT, reinterpret_cast<WPARAM>(_font), FALSE);
}

}  // namespace player
