/*
 * Tests how messages travel through a window's chain of procedures, and how closing and destroying
 * the window show up there. SetWindowLongW puts a procedure in front and returns the one it
 * replaced, which the new one must keep to pass messages on. The fixture's subclass does this with
 * a recorder whose messages land in the shared received list, emptied before each test. The other
 * procedures here cut the chain short to show that the ones behind them then see nothing.
 */
#include "window_fixture.h"

namespace {

LRESULT CALLBACK answer_seven(HWND, UINT, WPARAM, LPARAM) { return 7; }

// Swallows close requests; passes everything else on.
WNDPROC g_beforeKeeper = nullptr;
// Returning 0 without calling on ends the message here, so the window's own procedure does not
// learn of the close request. g_beforeKeeper has to hold the procedure that was replaced when this
// one was installed.
LRESULT CALLBACK keep_open(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) return 0;
    return CallWindowProcW(g_beforeKeeper, window, message, wParam, lParam);
}

TEST_F(WindowTest, EachGlfwWindowHasOneWindowHandle) {
    EXPECT_EQ(window, glfwGetWin32Window(view->getWindow()));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(nullptr, glfwGetWin32Window(nullptr));
}

TEST_F(WindowTest, TheProcedureChainPassesPointerSizedValuesAndEveryMessage) {
    const LONG_PTR original = GetWindowLongPtrW(window, GWLP_WNDPROC);
    ASSERT_NE(0, original);
    subclass();
    EXPECT_EQ(original, reinterpret_cast<LONG_PTR>(previous()));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(recordingProcedure), GetWindowLongPtrW(window, GWLP_WNDPROC));

    // Values wider than 32 bits arrive whole.
    const WPARAM wide = static_cast<WPARAM>(0x123456789ABCull);
    // Both values need 45 bits; cut to 32 bits, the first would arrive as 0x56789ABC.
    const LPARAM negative = static_cast<LPARAM>(-0x123456789ABCll);
    EXPECT_EQ(0, SendMessageW(window, WM_COMMAND, wide, negative));
    ASSERT_EQ(1u, received().size());
    EXPECT_EQ((Message{window, WM_COMMAND, wide, negative}), received()[0]);

    // A procedure put in front answers without the ones behind it.
    const LONG_PTR recorder = SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(answer_seven));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(recordingProcedure), recorder);
    EXPECT_EQ(7, SendMessageW(window, WM_MOVE, 0, 0));
    // The count is still 1 from WM_COMMAND, so WM_MOVE did not reach the recorder behind
    // answer_seven.
    EXPECT_EQ(1u, received().size());
    EXPECT_EQ(7, CallWindowProcW(answer_seven, window, WM_MOVE, 0, 0));
    EXPECT_EQ(0, CallWindowProcW(nullptr, window, WM_MOVE, 0, 0));
}

TEST_F(WindowTest, BadWindowsAndIndexesFail) {
    const HWND stale = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x7));
    const struct {
        HWND window;
        int index;
        DWORD error;
    } cases[] = {
        {stale, GWL_WNDPROC, ERROR_INVALID_WINDOW_HANDLE},
        {nullptr, GWL_WNDPROC, ERROR_INVALID_WINDOW_HANDLE},
        {window, -21, ERROR_INVALID_INDEX},
    };
    for (const auto& c : cases) {
        // A return of 0 alone does not say why a call failed, so the last error is cleared before
        // each call to show that this very call set it.
        SetLastError(0);
        EXPECT_EQ(0, SetWindowLongW(c.window, c.index, 1));
        EXPECT_EQ(c.error, GetLastError());
        SetLastError(0);
        EXPECT_EQ(0, GetWindowLongPtrW(c.window, c.index));
        EXPECT_EQ(c.error, GetLastError());
    }
    SetLastError(0);
    EXPECT_EQ(0, SendMessageW(stale, WM_CLOSE, 0, 0));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
    EXPECT_NE(0, GetWindowLongPtrW(window, GWLP_WNDPROC)) << "the window's procedure is untouched";
}

TEST_F(WindowTest, ACloseRequestGoesThroughTheChainAndTheOriginalProcedureCloses) {
    subclass();
    win32::testing::requestWindowClose(window);
    ASSERT_EQ(1u, received().size());
    EXPECT_EQ(static_cast<UINT>(WM_CLOSE), received()[0].message);
    EXPECT_TRUE(view->windowShouldClose());
}

TEST_F(WindowTest, AProcedureThatKeepsTheCloseRequestKeepsTheWindowOpen) {
    g_beforeKeeper = reinterpret_cast<WNDPROC>(
        SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(keep_open)));
    win32::testing::requestWindowClose(window);
    // keep_open swallowed the request. The window's own procedure then goes back in front, so the
    // second request can reach it.
    EXPECT_FALSE(view->windowShouldClose());
    // The system menu's Close asks the same way.
    SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(g_beforeKeeper));
    GetSystemMenu(window, FALSE);
    EXPECT_TRUE(win32::testing::chooseMenuCommand(window, SC_CLOSE));
    EXPECT_TRUE(view->windowShouldClose());
}

TEST_F(WindowTest, TheWindowGetsWmDestroyWhenTheViewGoes) {
    subclass();
    // Even with the system menu fetched, destroying the window must send a single message. The
    // recorder's list is static, so it can still be read once the view is gone.
    GetSystemMenu(window, FALSE);
    destroyView();
    ASSERT_EQ(1u, received().size());
    EXPECT_EQ(static_cast<UINT>(WM_DESTROY), received()[0].message);
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
