/*
 * Tests process creation, command line quoting and splitting, module and directory paths, and the
 * wide argument vector against what the POSIX side reports. Most process tests go through run,
 * which starts a command line, waits and returns the exit code. The argument tests start a probe
 * program that writes what it received to a file in the fixture's temporary directory, and
 * probeRecord cuts that file back into strings. Tests that change the current directory put it
 * back themselves, since it belongs to the whole process.
 */
#include <commctrl.h>
#include <shlobj.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "command_line.h"
#include "win32/testing/process_testing.h"

namespace {

// Runs `commandLine` and waits for it; the exit code, or -1 when it did not start.
long run(const std::wstring& commandLine, BOOL inherit = FALSE, const wchar_t* directory = nullptr) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessW takes a writable buffer, so it gets a copy and the caller's string stays as
    // it was.
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, inherit, 0, nullptr, directory, &startup, &process))
        return -1;
    // The checks here are EXPECT and not ASSERT, because ASSERT returns without a value and this
    // function has to return one.
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(process.hProcess, INFINITE));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_TRUE(CloseHandle(process.hThread));
    EXPECT_TRUE(CloseHandle(process.hProcess));
    return static_cast<long>(code);
}

// Converts UTF-8 to UTF-16. The text never needs more units than it has bytes, so size + 1 leaves
// room for the terminator. The length -1 makes the call count that terminator, hence n - 1: the
// two bytes of U+00E9 give a buffer of 3, n = 2 and a result of one unit. A failed conversion
// gives an empty string.
std::wstring wide(const std::string& text) {
    std::wstring out(text.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), static_cast<int>(out.size()));
    out.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
    return out;
}

class Processes : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/win32-process-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        root = pattern;
    }
    void TearDown() override {
        win32::testing::redirectChildProcesses("");
        // TearDown also runs after a failed ASSERT in the test body, so the directory goes either
        // way.
        EXPECT_EQ(0, std::system(("rm -rf '" + root + "'").c_str()));
    }

    // What the probe wrote: its command line, then its arguments.
    static std::vector<std::string> probeRecord(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> parts;
        std::size_t start = 0;
        // Each NUL closes one part, so empty arguments survive as empty strings, and bytes after
        // the last NUL are dropped. A file that cannot be opened gives an empty vector, which
        // callers check before they index it.
        for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            parts.push_back(bytes.substr(start, end - start));
        return parts;
    }

    std::string root;
};

TEST_F(Processes, TheChildGetsItsArgumentsByTheWindowsSplittingRules) {
    // The command lines below name a player.exe, but the probe runs in its place and still has to
    // see that name as its first argument.
    win32::testing::redirectChildProcesses(PROBE_PATH);
    // Backslashes are plain text unless a quote follows them. Before a quote each pair gives one
    // backslash, and an odd one left over makes the quote literal: three backslashes and a quote
    // give one backslash and a quote. Two quotes inside a quoted part give one quote, and a part
    // left open runs to the end of the line.
    const struct {
        const wchar_t* arguments;
        std::vector<std::string> expected;
    } cases[] = {
        {L"a b   c", {"a", "b", "c"}},
        {L"\"a b\" c", {"a b", "c"}},
        {L"a\\\\b c\\", {"a\\\\b", "c\\"}},
        {L"a\\\"b", {"a\"b"}},
        {L"\"a\\\\\" b", {"a\\", "b"}},
        {L"\"a\\\\\\\"b\" c", {"a\\\"b", "c"}},
        {L"\"a\"\"b\" c", {"a\"b", "c"}},
        {L"x\t y \"open to the end", {"x", "y", "open to the end"}},
        {L"\"\" \"\"", {"", ""}},
        {L"\x00E9t\x00E9", {"\xC3\xA9t\xC3\xA9"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A file of its own for each case means that a record from an earlier case cannot be
        // mistaken for this one. As n is raised here, the failure messages count from 1.
        const std::string out = root + "/out" + std::to_string(n++);
        const std::wstring line = L"\"C:\\Program Files\\player.exe\" " + wide(out) + L" " + c.arguments;
        ASSERT_EQ(42, run(line)) << "arguments " << n;
        std::vector<std::string> expected = {"C:\\Program Files\\player.exe"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        std::vector<std::string> record = probeRecord(out);
        ASSERT_FALSE(record.empty());
        // The first part is the whole command line; only the split arguments are compared. The
        // output path is not expected among them.
        record.erase(record.begin());
        EXPECT_EQ(expected, record) << "arguments " << n;
    }
}

TEST_F(Processes, MainHandsWWinMainTheArgumentsAndTheQuotedCommandLine) {
    const std::string out = root + "/main";
    ASSERT_EQ(42, run(wide(std::string(PROBE_PATH) + " " + out + " \"two words\" plain \"quote\\\"d\"")));
    const std::vector<std::string> record = probeRecord(out);
    // One part for the command line and four for the arguments: the program, "two words", "plain"
    // and the one with the quote.
    ASSERT_EQ(5u, record.size());
    EXPECT_EQ(out + " \"two words\" plain \"quote\\\"d\"", record[0]);
    EXPECT_EQ((std::vector<std::string>{PROBE_PATH, "two words", "plain", "quote\"d"}),
              std::vector<std::string>(record.begin() + 1, record.end()));
}

TEST(CommandLine, QuotedArgumentsSplitBackUnchanged) {
    const std::vector<std::wstring> arguments = {
        L"plain", L"two words", L"", L"tab\there", L"quote\"inside", L"\\\\server\\share\\",
        L"ends with \\", L"\\\"", L"\"\"", L"a\\\\\"b", L"\x00E9t\x00E9"};
    std::wstring line = L"program";
    // Quoting must undo the splitting rules: the text that ends in a backslash needs that
    // backslash doubled inside quotes, or it would turn the closing quote into a literal one.
    for (const std::wstring& argument : arguments) line += L" " + win32::detail::quote_argument(argument);
    std::vector<std::wstring> split = win32::detail::split_command_line(line);
    ASSERT_FALSE(split.empty());
    EXPECT_EQ(L"program", split.front());
    split.erase(split.begin());
    EXPECT_EQ(arguments, split);
    EXPECT_EQ(L"plain", win32::detail::quote_argument(L"plain"));
}

TEST_F(Processes, ProgramsAreFoundOnTheSearchPathAndReportHowTheyEnded) {
    EXPECT_EQ(7, run(L"sh -c \"exit 7\""));
    // A child ended by a signal reports 128 plus the signal number, so SIGKILL (9) gives 137. The
    // shell replaces $$ with its own process id and so kills itself.
    EXPECT_EQ(128 + SIGKILL, run(L"sh -c \"kill -9 $$\""));
    EXPECT_EQ(0, run(L"sh -c \"test \\\"$(pwd)\\\" = /tmp\"", FALSE, L"\\tmp"));
    SetLastError(0);
    EXPECT_EQ(-1, run(L"no-such-program-anywhere"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
}

TEST_F(Processes, HandlesArePassedOnOnlyWhenAsked) {
    const int fd = ::open("/dev/null", O_RDONLY);  // inheritable
    // Descriptors 0 to 2 are the standard streams, which a child may have anyway, so a lower
    // number would prove nothing.
    ASSERT_GE(fd, 3);
    const std::wstring probe = L"sh -c \"test -e /proc/self/fd/" + std::to_wstring(fd) + L"\"";
    EXPECT_EQ(1, run(probe, FALSE));
    EXPECT_EQ(0, run(probe, TRUE));
    ::close(fd);
}

TEST_F(Processes, ARunningChildIsStillActiveUntilItEnds) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring line = L"sleep 600";
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_EQ(static_cast<DWORD>(STILL_ACTIVE), code);
    // A timeout of 0 only asks for the state and returns at once.
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(process.hProcess, 0));
    ASSERT_EQ(0, ::kill(static_cast<pid_t>(process.dwProcessId), SIGTERM));
    // The thread handle is signalled by the child's end as well, not just the process handle.
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(process.hThread, INFINITE));
    ASSERT_TRUE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_EQ(static_cast<DWORD>(128 + SIGTERM), code);

    EXPECT_TRUE(CloseHandle(process.hProcess));
    EXPECT_TRUE(CloseHandle(process.hThread));
    SetLastError(0);
    // The two handles were closed separately above; after that the value is refused by closing,
    // querying and waiting alike.
    EXPECT_FALSE(CloseHandle(process.hProcess));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
    EXPECT_FALSE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_EQ(static_cast<DWORD>(WAIT_FAILED), WaitForSingleObject(process.hProcess, 0));
}

TEST_F(Processes, RequestsThatCannotBeMetFail) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring line = L"sh -c true";
    SetLastError(0);
    // The environment argument only has to be non-null here; startup serves as a handy address,
    // and the call is expected to refuse it.
    EXPECT_FALSE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, &startup, nullptr, &startup,
                                &process));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_SUPPORTED), GetLastError());
    EXPECT_FALSE(CreateProcessW(nullptr, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
}

TEST(Module, TheExecutablesPathComesWithBackslashes) {
    std::string path(PATH_MAX, '\0');
    // readlink adds no terminator and returns the length, so the string is cut to that.
    path.resize(static_cast<std::size_t>(::readlink("/proc/self/exe", path.data(), path.size())));
    std::replace(path.begin(), path.end(), '/', '\\');
    const std::wstring expected = wide(path);

    wchar_t buffer[512];
    EXPECT_EQ(expected.size(), GetModuleFileNameW(nullptr, buffer, 512));
    EXPECT_EQ(expected, std::wstring(buffer));
    EXPECT_EQ(expected.size(), GetModuleFileNameW(GetModuleHandleW(nullptr), buffer, 512));

    SetLastError(0);
    // A buffer of 5 takes 4 characters and the terminator. The return value is then the buffer
    // size, and the last error is what marks the cut.
    EXPECT_EQ(5u, GetModuleFileNameW(nullptr, buffer, 5));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    EXPECT_EQ(expected.substr(0, 4), std::wstring(buffer));

    EXPECT_NE(nullptr, GetModuleHandleW(nullptr));
    EXPECT_EQ(nullptr, GetModuleHandleW(L"user32.dll"));
    EXPECT_EQ(0u, GetModuleFileNameW(reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x1000)), buffer, 512));
    EXPECT_EQ(static_cast<DWORD>(ERROR_MOD_NOT_FOUND), GetLastError());
}

TEST_F(Processes, TheCurrentDirectoryTakesBackslashes) {
    char before[PATH_MAX];
    ASSERT_NE(nullptr, ::getcwd(before, sizeof(before)));
    std::string backslashed = root + "/sub";
    ASSERT_EQ(0, ::mkdir(backslashed.c_str(), 0700));
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    EXPECT_TRUE(SetCurrentDirectoryA(backslashed.c_str()));
    char now[PATH_MAX];
    ASSERT_NE(nullptr, ::getcwd(now, sizeof(now)));
    EXPECT_EQ(root + "/sub", std::string(now));
    const std::wstring expected = wide(backslashed);
    // The result has two meanings: the size needed with the terminator when the buffer is too
    // small, and the length without it on success. The # filling shows that a buffer one unit
    // short is left untouched.
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    EXPECT_EQ(expected.size() + 1, needed);
    std::wstring answer(needed, L'#');
    EXPECT_EQ(needed, GetCurrentDirectoryW(needed - 1, answer.data()));
    EXPECT_EQ(std::wstring(needed, L'#'), answer);
    EXPECT_EQ(expected.size(), GetCurrentDirectoryW(needed, answer.data()));
    EXPECT_EQ(expected + L'\0', answer);
    SetLastError(0);
    EXPECT_FALSE(SetCurrentDirectoryA((root + "/missing").c_str()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
    ASSERT_EQ(0, ::chdir(before));
}

TEST_F(Processes, FullPathsResolveAgainstTheCurrentDirectory) {
    char before[PATH_MAX];
    ASSERT_NE(nullptr, ::getcwd(before, sizeof(before)));
    // The paths below are not created in this directory, so they have to resolve without existing.
    // A ".." at the root stays there, which turns \x\..\..\y into \y.
    ASSERT_EQ(0, ::chdir(root.c_str()));
    std::string windowsRoot = root;
    std::replace(windowsRoot.begin(), windowsRoot.end(), '/', '\\');
    const struct {
        const char* relative;
        std::string expected;
    } cases[] = {
        {"a\\b", windowsRoot + "\\a\\b"},
        {"./a/../b/.", windowsRoot + "\\b"},
        {"", windowsRoot},
        {"\\x\\..\\..\\y", "\\y"},
        {"/", "\\"},
    };
    for (const auto& c : cases) {
        char absolute[PATH_MAX];
        ASSERT_EQ(absolute, _fullpath(absolute, c.relative, sizeof(absolute))) << c.relative;
        EXPECT_EQ(c.expected, std::string(absolute)) << c.relative;
    }
    // With a null buffer _fullpath allocates the result, and the caller has to free it.
    char* allocated = _fullpath(nullptr, "z", 0);
    ASSERT_NE(nullptr, allocated);
    EXPECT_EQ(windowsRoot + "\\z", std::string(allocated));
    std::free(allocated);
    char tiny[4];
    errno = 0;
    EXPECT_EQ(nullptr, _fullpath(tiny, "z", sizeof(tiny)));
    EXPECT_EQ(ERANGE, errno);
    ASSERT_EQ(0, ::chdir(before));
}

TEST(Arguments, TheWideVectorHoldsUtf16Units) {
    win32::testing::setArguments({"player", "\xC3\xA9t\xC3\xA9", "\xF0\x9F\x98\x80", ""});
    ASSERT_EQ(4, __argc);
    EXPECT_EQ(L"player", std::wstring(__wargv[0]));
    EXPECT_EQ(L"\x00E9t\x00E9", std::wstring(__wargv[1]));
    // U+1F600 lies above 0xFFFF and takes two units: 0xF600 remains after subtracting 0x10000, its
    // upper ten bits 0x3D give 0xD83D and its lower ten 0x200 give 0xDE00.
    EXPECT_EQ((std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}), std::wstring(__wargv[2]));
    EXPECT_EQ(L"", std::wstring(__wargv[3]));
    EXPECT_EQ(nullptr, __wargv[4]);
}

TEST(Shell, CommonControlsAndTheDocumentsFolder) {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&controls));
    // The structure's size field is checked, so a size that does not match is refused.
    controls.dwSize = 4;
    EXPECT_FALSE(InitCommonControlsEx(&controls));

    wchar_t path[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_PERSONAL, FALSE));
    const std::wstring documents(path);
    EXPECT_EQ(L"\\Documents", documents.substr(documents.size() - 10));
    EXPECT_EQ(std::wstring::npos, documents.find(L'/'));
    EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, 0x001A, FALSE));
}

}  // namespace
