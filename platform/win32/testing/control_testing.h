#pragma once

// Lets tests read back child windows and fonts, which draw nothing here.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace win32::testing {

struct ChildWindowState {
    std::wstring className;
    HWND parent;
    HINSTANCE instance;
    DWORD style;
    DWORD exStyle;
    RECT place;  // in the parent
    bool visible;
    HFONT font;
};
// Nothing for a window that is not a child window.
std::optional<ChildWindowState> childWindowState(HWND window);
// The window's children in the order they were made.
std::vector<HWND> childWindowsOf(HWND parent);

struct FontState {
    int height;
    int weight;
    bool italic, underline, strikeOut;
    DWORD charSet, outPrecision, clipPrecision, quality, pitchAndFamily;
    std::wstring face;
};
// Nothing for a font that does not exist (never made, or deleted).
std::optional<FontState> fontState(HFONT font);
std::size_t liveFontCount();

}  // namespace win32::testing
