// Dropped files: drop handles and WM_DROPFILES.

#include <map>
#include <string>
#include <vector>

#include <shellapi.h>

#include "unicode_codec.h"
#include "window_state.h"

namespace {

// A drop is in this map only while deliver_drop sends its message, or until DragFinish removes it.
std::map<ULONG_PTR, std::vector<std::wstring>>& drops() {
    static std::map<ULONG_PTR, std::vector<std::wstring>> live;
    return live;
}

const std::vector<std::wstring>* find_drop(HDROP drop) {
    auto found = drops().find(reinterpret_cast<ULONG_PTR>(drop));
    return found == drops().end() ? nullptr : &found->second;
}

}  // namespace

namespace win32::detail {

void deliver_drop(HWND window, const std::vector<std::string>& paths) {
    Window* w = find_window(window);
    // A window that has not called DragAcceptFiles gets no message, and neither does an empty list
    // of paths.
    if (!w || !w->acceptsFiles || paths.empty()) return;
    std::vector<std::wstring> files;
    for (const std::string& path : paths) {
        bool invalid = false;
        files.push_back(utf8_to_utf16(reinterpret_cast<const unsigned char*>(path.data()), path.size(), invalid));
    }
    const ULONG_PTR handle = next_handle_value();
    // The files are stored before the message is sent, because the receiver queries them by handle
    // while it handles WM_DROPFILES.
    drops().emplace(handle, std::move(files));
    SendMessageW(window, WM_DROPFILES, static_cast<WPARAM>(handle), 0);
    // The receiver should have finished the drop; one that did not leaves
    // nothing behind.
    drops().erase(handle);
}

}  // namespace win32::detail

extern "C" void WINAPI DragAcceptFiles(HWND window, BOOL accept) {
    if (win32::detail::Window* w = win32::detail::find_window(window)) w->acceptsFiles = accept != FALSE;
}

extern "C" UINT WINAPI DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size) {
    const std::vector<std::wstring>* files = find_drop(drop);
    if (!files) return 0;
    // This value asks for the number of files, so it must be tested before the range check, which
    // would reject it.
    if (index == 0xFFFFFFFF) return static_cast<UINT>(files->size());
    if (index >= files->size()) return 0;
    const std::wstring& path = (*files)[index];
    // The length leaves out the closing zero; a caller needs one element more for its buffer.
    if (!file) return static_cast<UINT>(path.size());
    if (size == 0) return 0;
    // One element is kept for the zero: "a.lua" with size 4 gives "a.l" and returns 3. Size 0 has
    // returned above, since size - 1 would wrap.
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    path.copy(file, copied);
    file[copied] = L'\0';
    return static_cast<UINT>(copied);
}

// Finishing an unknown or already finished drop does nothing.
extern "C" void WINAPI DragFinish(HDROP drop) { drops().erase(reinterpret_cast<ULONG_PTR>(drop)); }
