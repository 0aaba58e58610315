// Fonts: their logical description, kept until deleted.

#include <map>
#include <string>

#include "win32/testing/control_testing.h"
#include "window_state.h"

namespace {

// The handle value is the key, so a font exists exactly as long as its entry does.
std::map<ULONG_PTR, win32::testing::FontState>& fonts() {
    static std::map<ULONG_PTR, win32::testing::FontState> live;
    return live;
}

}  // namespace

// The unnamed width, escapement, orientation and similar numbers are ignored and do not appear in
// FontState.
extern "C" HFONT WINAPI CreateFontW(int height, int, int, int, int weight, DWORD italic, DWORD underline,
                                    DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                                    DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName) {
    const std::wstring face = faceName ? faceName : L"";
    // LF_FACESIZE counts the closing zero, so a face name may have at most LF_FACESIZE - 1
    // characters. A null name is taken as empty.
    if (face.size() >= LF_FACESIZE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const ULONG_PTR value = win32::detail::next_handle_value();
    fonts()[value] = win32::testing::FontState{height,       weight,        italic != 0, underline != 0,
                                               strikeOut != 0, charSet,      outPrecision, clipPrecision,
                                               quality,      pitchAndFamily, face};
    return reinterpret_cast<HFONT>(value);
}

// Only fonts are known here, so another kind of object, or a font deleted before, gives FALSE.
extern "C" BOOL WINAPI DeleteObject(HGDIOBJ object) {
    return fonts().erase(reinterpret_cast<ULONG_PTR>(object)) ? TRUE : FALSE;
}

namespace win32::testing {

std::optional<FontState> fontState(HFONT font) {
    auto found = fonts().find(reinterpret_cast<ULONG_PTR>(font));
    if (found == fonts().end()) return std::nullopt;
    // The caller gets a copy, which stays valid after DeleteObject.
    return found->second;
}

// A test can compare this count before and after some work to find fonts left undeleted.
std::size_t liveFontCount() { return fonts().size(); }

}  // namespace win32::testing
