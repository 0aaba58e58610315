// The executable's module: its handle and its path.

#include <windows.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

#include "file_errors.h"
#include "unicode_codec.h"

namespace {

// The image base a Windows executable is loaded at.
HMODULE executable_module() { return reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x00400000)); }

}  // namespace

// The null name, which stands for the executable itself, is the one name answered. Any other name
// fails with ERROR_MOD_NOT_FOUND.
extern "C" HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName) {
    if (!moduleName) return executable_module();
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

extern "C" DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
    if (module && module != executable_module()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) {
        SetLastError(win32::detail::file_error_from_errno(errno));
        return 0;
    }
    // readlink adds no terminator and returns the bytes it wrote, so the zero-filled rest of the
    // buffer has to be cut off here.
    path.resize(static_cast<std::size_t>(length));
    bool invalid = false;
    std::wstring wide =
        win32::detail::utf8_to_utf16(reinterpret_cast<const unsigned char*>(path.data()), path.size(), invalid);
    // Just the separators change and no drive letter is added: /opt/app/run becomes \opt\app\run.
    std::replace(wide.begin(), wide.end(), L'/', L'\\');

    if (size == 0 || !fileName) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The comparison is strict because the terminator needs a unit of its own: a path of 10 units
    // needs a size of 11, and 10 is returned.
    if (wide.size() < size) {
        std::copy(wide.begin(), wide.end(), fileName);
        fileName[wide.size()] = L'\0';
        return static_cast<DWORD>(wide.size());
    }
    // A cut path is still terminated. With a size of 5, four units and the zero are written and 5
    // is returned, so a result equal to the size tells the caller of the cut.
    std::copy(wide.begin(), wide.begin() + (size - 1), fileName);
    fileName[size - 1] = L'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}
