// The executable's resources: the About dialog and the Help menu.

#include "win32/testing/window_testing.h"

namespace win32::testing {

namespace {

const LANGID kEnglish = 9;
const LANGID kChineseSimplified = 2052;

const DialogResource kDialogs[] = {
    {203,
     kChineseSimplified,
     L"About Simulator",
     0,
     0,
     243,
     94,
     0x80C800C8,
     8,
     L"MS Shell Dlg",
     {
         // A default push button, and a centred static text.
         {IDOK, L"BUTTON", L"OK", 0x50010001, 173, 69, 63, 18},
         {-1, L"STATIC", L"Lua Game Player", 0x50020001, 28, 23, 173, 17},
     }},
};

const MenuResource kMenus[] = {
    {200, kEnglish, {{L"&Help", {{L"&About ...", 32778}}}}},
    {200, kChineseSimplified, {{L"\u5E2E\u52A9(&H)", {{L"\u5173\u4E8E(&A)", 32778}}}}},
};

}  // namespace

const DialogResource* findDialogResource(int id) {
    for (const DialogResource& dialog : kDialogs)
        if (dialog.id == id) return &dialog;
    return nullptr;
}

const MenuResource* findMenuResource(int id, LANGID language) {
    for (const MenuResource& menu : kMenus)
        if (menu.id == id && menu.language == language) return &menu;
    return nullptr;
}

}  // namespace win32::testing
