/*
 * Tests pipes, process termination and ShellExecuteW by starting real child processes. A Pipe is
 * made first, run_into hands its write end to a child and waits for the exit code, and closeWriter
 * has to come before readAll, because the read ends only when no writer is left. The termination
 * test works on its own process handle, while the shell test gets no handle back and polls a file
 * that the started program writes.
 */
#include <shellapi.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

// A pipe whose read end stays with us and whose write end may reach a child.
struct Pipe {
    // CreatePipe makes both ends inheritable through the attributes, so the flag is then cleared
    // on the read end and set or cleared on the write end. The && chain leaves ok false when one
    // call fails, so tests check it before using the handles.
    explicit Pipe(bool inheritable) {
        SECURITY_ATTRIBUTES attributes{sizeof(attributes), nullptr, TRUE};
        ok = CreatePipe(&read, &write, &attributes, 0) && SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0) &&
             SetHandleInformation(write, HANDLE_FLAG_INHERIT, inheritable ? HANDLE_FLAG_INHERIT : 0);
    }
    ~Pipe() {
        if (read) CloseHandle(read);
        if (write) CloseHandle(write);
    }
    // Our own write end counts as a writer too; without this call readAll would keep waiting after
    // the child has gone. The null stops the destructor from closing the handle twice.
    void closeWriter() {
        CloseHandle(write);
        write = nullptr;
    }
    // Everything until every writer is gone.
    std::string readAll() const {
        std::string text;
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(read, buffer, sizeof(buffer), &got, nullptr)) text.append(buffer, got);
        EXPECT_EQ(static_cast<DWORD>(ERROR_BROKEN_PIPE), GetLastError());
        return text;
    }
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    bool ok = false;
};

// Starts the command line with its output and error into `out`; its exit code.
DWORD run_into(const Pipe& out, std::wstring line, BOOL inherit = TRUE) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdOutput = out.write;
    startup.hStdError = out.write;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, inherit, 0, nullptr, nullptr, &startup, &process))
        return 0xFFFFFFFF;
    // Nothing reads the pipe during this wait, so the child's output has to fit in the pipe's
    // buffer.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

TEST(Pipes, TheChildsOutputAndErrorArriveThroughTheGivenPipe) {
    Pipe out(true);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(5u, run_into(out, L"sh -c \"printf out; printf err >&2; exit 5\""));
    DWORD waiting = 0;
    // Peeking only counts: 3 bytes of "out" and 3 of "err" make 6, and readAll still finds them
    // afterwards.
    ASSERT_TRUE(PeekNamedPipe(out.read, nullptr, 0, nullptr, &waiting, nullptr));
    EXPECT_EQ(6u, waiting);
    out.closeWriter();
    EXPECT_EQ("outerr", out.readAll());
    SetLastError(0);
    EXPECT_FALSE(PeekNamedPipe(out.read, nullptr, 0, nullptr, &waiting, nullptr));
    EXPECT_EQ(static_cast<DWORD>(ERROR_BROKEN_PIPE), GetLastError());
}

TEST(Pipes, AHandleThatIsNotPassedOnStaysOutOfTheChild) {
    // Either side alone keeps the handle back: a non-inheritable handle with inheritance on, or an
    // inheritable one with it off. Exit code 0 shows that the child ran, so the empty pipe is not
    // due to a failed start.
    const struct {
        bool inheritable;
        BOOL inherit;
    } cases[] = {{false, TRUE}, {true, FALSE}};
    for (const auto& c : cases) {
        Pipe out(c.inheritable);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(0u, run_into(out, L"sh -c \"printf lost\"", c.inherit));
        out.closeWriter();
        EXPECT_EQ("", out.readAll()) << c.inheritable;
    }
}

TEST(Pipes, ReadsAndPeeksRefuseWhatTheyCannotDo) {
    Pipe pipe(false);
    ASSERT_TRUE(pipe.ok);
    char buffer[4];
    DWORD count = 0;
    SetLastError(0);
    // The first test peeks for the byte count alone; asking for the data itself is refused.
    EXPECT_FALSE(PeekNamedPipe(pipe.read, buffer, sizeof(buffer), &count, nullptr, nullptr));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_SUPPORTED), GetLastError());
    EXPECT_FALSE(ReadFile(pipe.write, buffer, sizeof(buffer), &count, nullptr));
    EXPECT_FALSE(SetHandleInformation(pipe.read, 0x2, 0));
    EXPECT_FALSE(SetHandleInformation(nullptr, HANDLE_FLAG_INHERIT, 0));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
}

TEST(Termination, TheProcessEndsWithTheGivenCode) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring line = L"sleep 600";
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    ASSERT_TRUE(TerminateProcess(process.hProcess, 7));
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(process.hProcess, INFINITE));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_EQ(7u, code);
    SetLastError(0);
    EXPECT_FALSE(TerminateProcess(process.hProcess, 8));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

TEST(Shell, ExecuteStartsTheFileWithItsParameters) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("win32-shell-" + std::to_string(::getpid()));
    // A record left by an earlier process with the same id could end the polling below too early.
    std::filesystem::remove(out);
    const std::wstring parameters = out.wstring() + L" \"two words\"";
    const auto started = reinterpret_cast<ULONG_PTR>(
        ShellExecuteW(nullptr, nullptr, L"" PROBE_PATH, parameters.c_str(), nullptr, SW_SHOWNORMAL));
    EXPECT_GT(started, 32u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string record;
    while (record.find("two words") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out, std::ios::binary);
        record.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The record holds the command line and then the arguments, each closed by a NUL, so cutting
    // after the first NUL leaves the arguments. With no NUL at all, npos + 1 wraps to 0 and the
    // whole record is compared.
    EXPECT_EQ(std::string(PROBE_PATH) + '\0' + "two words" + '\0', record.substr(record.find('\0') + 1));
    std::filesystem::remove(out);

    EXPECT_LE(reinterpret_cast<ULONG_PTR>(
                  ShellExecuteW(nullptr, L"open", L"no-such-program-anywhere", nullptr, nullptr, SW_SHOWNORMAL)),
              32u);
    EXPECT_EQ(static_cast<ULONG_PTR>(SE_ERR_NOASSOC),
              reinterpret_cast<ULONG_PTR>(ShellExecuteW(nullptr, L"print", L"" PROBE_PATH, nullptr, nullptr, 0)));
}

}  // namespace
