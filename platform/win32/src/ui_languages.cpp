// The user's preferred UI language comes from the process's message locale,
// or, while the process still runs in the "C" locale, from the locale its
// environment names (LC_ALL, LC_MESSAGES, LANG). POSIX names become the
// names Windows uses: "zh_CN.UTF-8" is "zh-CN"; "C" and "POSIX" are "en-US".

#include <windows.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "scripted_state.h"
#include "unicode_codec.h"

namespace {

// A locale set in the runtime wins over the environment, and an empty variable counts as unset.
// When no variable helps, the plain "C", "POSIX" or empty name is returned, and
// windows_language_name turns that into "en-US".
std::string posix_locale_name() {
    // A null locale only asks for the current name and changes nothing.
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    std::string name = current ? current : "";
    if (!name.empty() && name != "C" && name != "POSIX") return name;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return name;
}

std::string windows_language_name(std::string posix) {
    // With no "." or "@", find_first_of gives npos and the whole name stays. Cutting before the
    // comparison lets "C.UTF-8" become "en-US" too; "sr_RS@latin" becomes "sr-RS".
    posix = posix.substr(0, posix.find_first_of(".@"));
    if (posix.empty() || posix == "C" || posix == "POSIX") return "en-US";
    for (char& c : posix)
        if (c == '_') c = '-';
    return posix;
}

std::vector<std::string> preferred_languages() {
    if (auto scripted = win32::detail::scriptedUiLanguages()) return scripted->names;
    return {windows_language_name(posix_locale_name())};
}

}  // namespace

extern "C" BOOL WINAPI GetUserPreferredUILanguages(DWORD flags, PULONG languageCount, PZZWSTR buffer,
                                                   PULONG bufferLength) {
    if (!languageCount || !bufferLength || ((flags & MUI_LANGUAGE_ID) && (flags & MUI_LANGUAGE_NAME))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto scripted = win32::detail::scriptedUiLanguages();
    // Only names are produced here, so a request for numeric identifiers is refused in the same
    // way as a scripted failure.
    if ((flags & MUI_LANGUAGE_ID) || (scripted && scripted->fails)) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }

    std::wstring list;
    std::vector<std::string> names = preferred_languages();
    for (const std::string& name : names) {
        bool invalid = false;
        list += win32::detail::utf8_to_utf16(reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                                             invalid);
        list.push_back(L'\0');
    }
    // The list closes with two zeros even without names: "zh-CN" alone takes 5 + 1 + 1 = 7 units,
    // an empty list 2.
    if (names.empty()) list.push_back(L'\0');
    list.push_back(L'\0');

    ULONG needed = static_cast<ULONG>(list.size());
    // A null buffer asks for the size alone, so the capacity passed in is not checked.
    if (buffer) {
        if (*bufferLength < needed) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        list.copy(buffer, list.size());
    }
    *bufferLength = needed;
    *languageCount = static_cast<ULONG>(names.size());
    return TRUE;
}
