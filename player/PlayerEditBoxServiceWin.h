#pragma once

#include <windows.h>

#include "player/PlayerEditBoxServiceProtocol.h"

namespace player {

// Two hidden "Edit" children of the window from the start; a shown editor
// stays shown. Nothing here reads or sets their text.
class PlayerEditBoxServiceWin : public PlayerEditBoxServiceProtocol {
public:
    explicit PlayerEditBoxServiceWin(HWND parent);
    // Releases the font, then destroys both editors.
    ~PlayerEditBoxServiceWin() override;

    void showSingleLineEditor(const engine::Rect& rect) override;
    void showMultiLineEditor(const engine::Rect& rect) override;
    void reservedOperationA() override {}
    void reservedOperationB(int) override {}
    // The earlier font is released first, also when the new one cannot be made.
    void applyEditorFont(const std::string& faceName, int size) override;
    void reservedOperationC(int) override {}
    void reservedOperationD(int) override {}

private:
    void releaseFont();

    HWND _parent;
    HWND _singleLine = nullptr;
    HWND _multiLine = nullptr;
    HFONT _font = nullptr;
};

}  // namespace player
