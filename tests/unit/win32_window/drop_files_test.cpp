/*
 * Drops files on a window and checks what its procedure can read through DragQueryFileW until the
 * drop is finished. dropFiles delivers the message before it returns, so a test looks at the
 * results on the next line. The drop handle is valid only during delivery, which is why read_drop
 * copies the names and lengths into globals. SetUp empties the list and puts read_drop in place of
 * the window's procedure.
 */
#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

// What the window procedure read of each drop while it was delivered.
struct Drop {
    UINT count;
    std::vector<std::wstring> files;
    std::vector<UINT> lengths;
};
std::vector<Drop> g_drops;
// Kept after delivery so that tests can show the handle no longer answers.
HDROP g_lastDrop = nullptr;
// When false, read_drop leaves the drop unfinished.
bool g_finish = true;

LRESULT CALLBACK read_drop(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DROPFILES) {
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        g_lastDrop = drop;
        // Index 0xFFFFFFFF asks for the number of files and not for a name.
        Drop seen{DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), {}, {}};
        for (UINT i = 0; i < seen.count; ++i) {
            // Without a buffer the call returns the length without the terminating zero, so the
            // buffer must be one unit longer. The # filling would show up in the name if that zero
            // were missing.
            const UINT length = DragQueryFileW(drop, i, nullptr, 0);
            std::vector<wchar_t> buffer(length + 1, L'#');
            seen.lengths.push_back(DragQueryFileW(drop, i, buffer.data(), length + 1));
            seen.files.emplace_back(buffer.data());
        }
        if (g_finish) DragFinish(drop);
        g_drops.push_back(seen);
    }
    return 0;
}

class DropFiles : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_drops.clear();
        g_finish = true;
        SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(read_drop));
    }
};

TEST_F(DropFiles, OnlyAWindowThatAcceptsFilesGetsDrops) {
    win32::testing::dropFiles(window, {"/tmp/one"});
    EXPECT_TRUE(g_drops.empty());
    DragAcceptFiles(window, TRUE);
    win32::testing::dropFiles(window, {"/tmp/one"});
    EXPECT_EQ(1u, g_drops.size());
    DragAcceptFiles(window, FALSE);
    win32::testing::dropFiles(window, {"/tmp/one"});
    EXPECT_EQ(1u, g_drops.size());
}

TEST_F(DropFiles, EveryFileOfADropIsThereInUtf16) {
    DragAcceptFiles(window, TRUE);
    // é is one unit; U+1F600 is a surrogate pair.
    win32::testing::dropFiles(window, {"/tmp/a b/one.txt", "/tmp/\xC3\xA9t\xC3\xA9", "/tmp/\xF0\x9F\x98\x80"});
    ASSERT_EQ(1u, g_drops.size());
    EXPECT_EQ(3u, g_drops[0].count);
    // A \x escape takes in all hex digits that follow it; "t" is none, so the escape ends in time.
    const std::vector<std::wstring> expected = {L"/tmp/a b/one.txt", L"/tmp/\x00E9t\x00E9",
                                                std::wstring(L"/tmp/") + wchar_t(0xD83D) + wchar_t(0xDE00)};
    EXPECT_EQ(expected, g_drops[0].files);
    // Lengths count UTF-16 units, not bytes or characters: five for "/tmp/" plus three for the
    // accented word make 8, and plus two for the surrogate pair make 7.
    EXPECT_EQ((std::vector<UINT>{16, 8, 7}), g_drops[0].lengths);
}

TEST_F(DropFiles, AShortBufferGetsATerminatedPrefixAndAFinishedDropIsGone) {
    DragAcceptFiles(window, TRUE);
    g_finish = false;
    HDROP kept = nullptr;
    // The plus sign turns the lambda into a plain function pointer, which the cast needs. Such a
    // lambda can't capture, so the handle leaves it through g_lastDrop.
    SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message != WM_DROPFILES) return 0;
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        wchar_t buffer[5] = {L'#', L'#', L'#', L'#', L'#'};
        // Five units hold four characters and the zero, so "/tmp/long-name" is cut to "/tmp".
        EXPECT_EQ(4u, DragQueryFileW(drop, 0, buffer, 5));
        EXPECT_EQ(std::wstring(L"/tmp"), std::wstring(buffer));
        EXPECT_EQ(0u, DragQueryFileW(drop, 0, buffer, 0));
        EXPECT_EQ(0u, DragQueryFileW(drop, 1, nullptr, 0)) << "no second file";
        g_lastDrop = drop;
        DragFinish(drop);
        // The handle is dead as soon as DragFinish returns, even while the message is still being
        // handled.
        EXPECT_EQ(0u, DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0));
        return 0;
    }));
    win32::testing::dropFiles(window, {"/tmp/long-name"});
    kept = g_lastDrop;
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(0u, DragQueryFileW(kept, 0xFFFFFFFF, nullptr, 0));
}

TEST_F(DropFiles, ADropTheProcedureDidNotFinishEndsWithItsDelivery) {
    DragAcceptFiles(window, TRUE);
    g_finish = false;
    win32::testing::dropFiles(window, {"/tmp/one"});
    ASSERT_NE(nullptr, g_lastDrop);
    // Nobody called DragFinish, yet the drop ended when its delivery did.
    EXPECT_EQ(0u, DragQueryFileW(g_lastDrop, 0xFFFFFFFF, nullptr, 0));
    DragFinish(g_lastDrop);  // finishing it late is harmless
}

}  // namespace
