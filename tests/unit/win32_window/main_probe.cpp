// A Windows program for the process tests: writes the command line wWinMain
// got and the wide argument vector (all but the output path, __wargv[1]) to
// the file named by __wargv[1], NUL after each, as UTF-8; exits with 42.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t* wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    return text;  // with its terminating NUL
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand) {
    if (__argc < 2 || instance != GetModuleHandleW(nullptr) || showCommand != SW_SHOWDEFAULT) return 1;
    FILE* out = std::fopen(utf8(__wargv[1]).c_str(), "wb");
    if (!out) return 2;
    std::string record = utf8(commandLine);
    for (int i = 0; i < __argc; ++i)
        if (i != 1) record += utf8(__wargv[i]);
    std::fwrite(record.data(), 1, record.size(), out);
    std::fclose(out);
    return 42;
}
