/*
 * Moves a window and scripts the screen's DPI, then checks that the Win32 queries report the new
 * values.
 */
#include <wingdi.h>

#include "window_fixture.h"

namespace {

TEST_F(WindowTest, TheWindowRectangleFollowsMoveWindow) {
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ(320, rect.right - rect.left);
    EXPECT_EQ(200, rect.bottom - rect.top);

    // The call takes a position and a size, while the rectangle holds edges: 40 + 300 gives right
    // 340, and 30 + 220 gives bottom 250.
    ASSERT_TRUE(MoveWindow(window, 40, 30, 300, 220, FALSE));
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ(40, rect.left);
    EXPECT_EQ(30, rect.top);
    EXPECT_EQ(340, rect.right);
    EXPECT_EQ(250, rect.bottom);
    int width = 0, height = 0;
    // GLFW is asked as well, to show that the real window was resized.
    glfwGetWindowSize(view->getWindow(), &width, &height);
    EXPECT_EQ(300, width);
    EXPECT_EQ(220, height);

    EXPECT_FALSE(GetWindowRect(window, nullptr));
    EXPECT_FALSE(GetWindowRect(nullptr, &rect));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
}

TEST_F(WindowTest, TheScreenDpiIsScriptableAndTheMonitorsOtherwise) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(nullptr, screen);
    // The virtual server's monitor has no scale of its own.
    EXPECT_EQ(96, GetDeviceCaps(screen, LOGPIXELSX));
    EXPECT_EQ(20, GetSystemMetrics(SM_CYMENU));
    // The context was obtained before the loop, so the DPI is looked up at each query and not
    // fixed by GetDC.
    for (int dpi : {96, 120, 144, 191, 192}) {
        win32::testing::scriptScreenDpi(dpi);
        EXPECT_EQ(dpi, GetDeviceCaps(screen, LOGPIXELSX));
        EXPECT_EQ(dpi, GetDeviceCaps(screen, LOGPIXELSY));
    }
    // The loop's last value, 192, still holds; it is twice 96, so the menu height doubles from 20
    // to 40.
    EXPECT_EQ(40, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(0, GetDeviceCaps(screen, 12)) << "only the DPI is known";

    HDC ofWindow = GetDC(window);
    EXPECT_EQ(192, GetDeviceCaps(ofWindow, LOGPIXELSX));
    EXPECT_EQ(1, ReleaseDC(window, ofWindow));
    EXPECT_EQ(1, ReleaseDC(nullptr, screen));
    EXPECT_EQ(0, ReleaseDC(nullptr, screen));
    EXPECT_EQ(0, GetDeviceCaps(screen, LOGPIXELSX)) << "a released context answers nothing";
    EXPECT_EQ(nullptr, GetDC(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x7))));
}

}  // namespace
