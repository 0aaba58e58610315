/*
 * Opens modal dialogs with a scripted user in place of a person, and checks the dialog and menu
 * resources held by the executable. A test hands answerDialogs a callback and then calls
 * showAbout, which returns only when the dialog is over. Meanwhile the callback acts on the open
 * dialog, the resulting messages go to the dialog procedure, and that ends the dialog through
 * EndDialog. What the procedure saw is collected in a global list, emptied before each test.
 */
#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

// Global because a dialog procedure is a plain function pointer and can't capture anything from a
// test.
std::vector<Message> g_dialogMessages;

// Ends on OK or Cancel with that id, as an About box does.
INT_PTR CALLBACK about_box(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    g_dialogMessages.push_back({dialog, message, wParam, lParam});
    if (message == WM_INITDIALOG) return TRUE;
    // The low word of wParam is the button's id; the high word is the notification and must be cut
    // off before comparing.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        // The id passed here becomes the return value of DialogBoxParamW.
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// Never ends by itself.
INT_PTR CALLBACK stubborn(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class Dialogs : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_dialogMessages.clear();
    }
    // Opens dialog 203 with the fixture's window as its owner; param arrives as the lParam of
    // WM_INITDIALOG.
    INT_PTR showAbout(DLGPROC procedure = about_box, LPARAM param = 0) {
        return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(203), window, procedure, param);
    }
};

TEST_F(Dialogs, TheUserAnswersAndTheDialogEndsWithItsResult) {
    std::vector<int> seenResources;
    const struct {
        int pressed;
        INT_PTR result;
    } cases[] = {{IDOK, IDOK}, {IDCANCEL, IDCANCEL}};
    for (const auto& c : cases) {
        // Installed anew in each round, since the button to press differs.
        win32::testing::answerDialogs([&, c](HWND dialog, int resourceId) {
            seenResources.push_back(resourceId);
            EXPECT_TRUE(IsWindow(dialog));
            win32::testing::pressDialogButton(dialog, c.pressed);
        });
        EXPECT_EQ(c.result, showAbout(about_box, 77));
    }
    EXPECT_EQ((std::vector<int>{203, 203}), seenResources);
    // Each dialog: initialised, clicked, destroyed.
    ASSERT_EQ(6u, g_dialogMessages.size());
    EXPECT_EQ(static_cast<UINT>(WM_INITDIALOG), g_dialogMessages[0].message);
    EXPECT_EQ(77, g_dialogMessages[0].lParam);
    EXPECT_EQ(static_cast<UINT>(WM_COMMAND), g_dialogMessages[1].message);
    EXPECT_EQ(MAKEWPARAM(IDOK, BN_CLICKED), g_dialogMessages[1].wParam);
    EXPECT_EQ(static_cast<UINT>(WM_DESTROY), g_dialogMessages[2].message);
    // Index 3 is where the second dialog's three messages begin, so this compares the windows of
    // the two showings.
    EXPECT_NE(g_dialogMessages[0].window, g_dialogMessages[3].window);
    EXPECT_FALSE(IsWindow(g_dialogMessages[0].window)) << "the dialog is gone once it returned";

    const auto shown = win32::testing::shownDialogs();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(203, shown[0].resourceId);
    EXPECT_EQ(window, shown[0].owner);
    EXPECT_EQ(L"About Simulator", shown[0].caption);
    EXPECT_EQ(IDCANCEL, shown[1].result);
}

TEST_F(Dialogs, WithoutAUserTheDefaultButtonIsPressed) {
    // No callback was installed, so the dialog answers itself and the test does not hang.
    EXPECT_EQ(IDOK, showAbout());
}

TEST_F(Dialogs, ACloseRequestIsCancel) {
    // about_box has no case for WM_CLOSE; it ends because the request reaches it as a command with
    // IDCANCEL.
    win32::testing::answerDialogs([](HWND dialog, int) { SendMessageW(dialog, WM_CLOSE, 0, 0); });
    EXPECT_EQ(IDCANCEL, showAbout());
}

TEST_F(Dialogs, ADialogTheUserLeavesOpenFails) {
    // The procedure ignores the button, so nothing is left to end the dialog once the callback
    // returns. The call then gives up with -1, which can't be mistaken for a button's id.
    win32::testing::answerDialogs([](HWND dialog, int) { win32::testing::pressDialogButton(dialog, IDOK); });
    SetLastError(0);
    EXPECT_EQ(-1, showAbout(stubborn));
    EXPECT_EQ(static_cast<DWORD>(ERROR_TIMEOUT), GetLastError());
}

TEST_F(Dialogs, BadRequestsFail) {
    // Each row spoils one argument: an unknown number, an unknown name, an owner that is no
    // window, a missing procedure and an unknown module. A null instance is no error by itself, as
    // the third row gets as far as the check of the owner.
    const struct {
        HINSTANCE instance;
        LPCWSTR name;
        HWND owner;
        DLGPROC procedure;
        DWORD error;
    } cases[] = {
        {nullptr, MAKEINTRESOURCEW(204), nullptr, about_box, ERROR_RESOURCE_NAME_NOT_FOUND},
        {nullptr, L"ABOUT", nullptr, about_box, ERROR_RESOURCE_NAME_NOT_FOUND},
        {nullptr, MAKEINTRESOURCEW(203), reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x7)), about_box,
         ERROR_INVALID_WINDOW_HANDLE},
        {nullptr, MAKEINTRESOURCEW(203), nullptr, nullptr, ERROR_INVALID_PARAMETER},
        {reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(0x1000)), MAKEINTRESOURCEW(203), nullptr, about_box,
         ERROR_MOD_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(-1, DialogBoxParamW(c.instance, c.name, c.owner, c.procedure, 0));
        EXPECT_EQ(c.error, GetLastError());
    }
    // All five requests failed before a message was sent to the procedure.
    EXPECT_TRUE(g_dialogMessages.empty());
    EXPECT_FALSE(EndDialog(window, 1)) << "the GL window is no dialog";
}

TEST_F(Dialogs, TheExecutableHoldsTheAboutDialogAndTheHelpMenu) {
    const auto* about = win32::testing::findDialogResource(203);
    ASSERT_NE(nullptr, about);
    EXPECT_EQ(2052, about->language);
    EXPECT_EQ(0x80C800C8u, about->style);
    EXPECT_EQ(243, about->cx);
    EXPECT_EQ(94, about->cy);
    EXPECT_EQ(8, about->fontSize);
    EXPECT_EQ(L"MS Shell Dlg", about->fontName);
    ASSERT_EQ(2u, about->controls.size());
    EXPECT_EQ(IDOK, about->controls[0].id);
    EXPECT_EQ(L"OK", about->controls[0].text);
    EXPECT_EQ(173, about->controls[0].x);
    EXPECT_EQ(-1, about->controls[1].id);
    // Number 200 belongs to a menu; dialogs and menus are looked up separately, so it finds no
    // dialog.
    EXPECT_EQ(nullptr, win32::testing::findDialogResource(200));

    const struct {
        LANGID language;
        const wchar_t* popup;
        const wchar_t* item;
    } menus[] = {{9, L"&Help", L"&About ..."}, {2052, L"\u5E2E\u52A9(&H)", L"\u5173\u4E8E(&A)"}};
    // Both translations carry the same command, 32778, so code that handles it need not know the
    // language of the menu.
    for (const auto& m : menus) {
        const auto* menu = win32::testing::findMenuResource(200, m.language);
        ASSERT_NE(nullptr, menu);
        ASSERT_EQ(1u, menu->popups.size());
        EXPECT_EQ(m.popup, menu->popups[0].title);
        ASSERT_EQ(1u, menu->popups[0].items.size());
        EXPECT_EQ(m.item, menu->popups[0].items[0].title);
        EXPECT_EQ(32778u, menu->popups[0].items[0].command);
    }
    // The language must match exactly: neither of the two existing menus stands in for another
    // language.
    EXPECT_EQ(nullptr, win32::testing::findMenuResource(200, 1033));
}

}  // namespace
