// The C runtime's wide argument vector.

#include "arguments.h"

#include <windows.h>

#include "unicode_codec.h"

extern "C" {
int __argc = 0;
wchar_t** __wargv = nullptr;
}

namespace win32::detail {

void set_arguments(const std::vector<std::string>& arguments) {
    // Both vectors are static because __wargv and its pointers refer into them after the return;
    // another call invalidates the earlier pointers.
    static std::vector<std::wstring> storage;
    static std::vector<wchar_t*> vector;
    storage.clear();
    for (const std::string& argument : arguments) {
        bool invalid = false;
        storage.push_back(
            utf8_to_utf16(reinterpret_cast<const unsigned char*>(argument.data()), argument.size(), invalid));
    }
    vector.clear();
    // Pointers are taken only once storage is complete, as its growth could move the strings. The
    // closing null is not counted in __argc.
    for (std::wstring& argument : storage) vector.push_back(argument.data());
    vector.push_back(nullptr);
    __argc = static_cast<int>(storage.size());
    __wargv = vector.data();
}

}  // namespace win32::detail
